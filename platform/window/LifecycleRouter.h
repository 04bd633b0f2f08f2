#pragma once
// Turns the window's lifecycle events into the scene's application notifications. A system may
// report one change twice (a phone minimises the window and also sends the application to the
// background); the scene hears each change of pause and focus once, and the quit once.

#include "platform/window/WindowEvent.h"

namespace redoubt {

class Scene;

class LifecycleRouter {
 public:
  // Returns true when the event ends the program; the scene has then heard the quit.
  // Pointer events are not lifecycle events and are ignored.
  bool Handle(const WindowEvent& event, Scene& scene);

  bool Paused() const { return paused; }
  bool Focused() const { return focused; }
  bool QuitRequested() const { return quit; }

 private:
  bool paused = false;
  bool focused = true;
  bool quit = false;
};

}  // namespace redoubt
