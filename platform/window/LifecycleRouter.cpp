#include "platform/window/LifecycleRouter.h"

#include "platform/Scene.h"

namespace redoubt {

bool LifecycleRouter::Handle(const WindowEvent& event, Scene& scene) {
  // Whatever the system still reports while the program closes must not reach a game that
  // has already saved for the last time.
  if (quit) return true;
  switch (event.kind) {
    case WindowEventKind::Quit:
      quit = true;
      scene.NotifyApplicationQuit();
      return true;
    case WindowEventKind::FocusLost:
    case WindowEventKind::FocusGained: {
      const bool hasFocus = event.kind == WindowEventKind::FocusGained;
      if (hasFocus != focused) {
        focused = hasFocus;
        scene.NotifyApplicationFocus(hasFocus);
      }
      return false;
    }
    case WindowEventKind::Minimized:
    case WindowEventKind::EnteringBackground:
      if (!paused) {
        paused = true;
        scene.NotifyApplicationPause(true);
      }
      return false;
    case WindowEventKind::Restored:
    case WindowEventKind::EnteredForeground:
      // A window is also "restored" from being maximised; only a paused game resumes.
      if (paused) {
        paused = false;
        scene.NotifyApplicationPause(false);
      }
      return false;
    case WindowEventKind::Wheel:
    case WindowEventKind::FingerDown:
    case WindowEventKind::FingerUp:
    case WindowEventKind::FingerMoved:
    case WindowEventKind::KeyDown:
    case WindowEventKind::PointerDown:
    case WindowEventKind::PointerUp:
    case WindowEventKind::PointerMoved:
      return false;
  }
  return false;
}

}  // namespace redoubt
