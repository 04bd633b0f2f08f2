#include "platform/window/CameraInput.h"

#include <algorithm>

#include "platform/CameraView.h"

namespace redoubt {

void CameraInput::Handle(const WindowEvent& event, int screenHeight) {
  const Vector2 screen{event.pixel.x, static_cast<float>(screenHeight) - event.pixel.y};
  const auto found = std::find_if(fingers.begin(), fingers.end(),
                                  [&event](const Finger& finger) { return finger.id == event.finger; });
  switch (event.kind) {
    case WindowEventKind::Wheel:
      wheel += event.wheel;
      break;
    case WindowEventKind::FingerDown:
      // A finger that went down again without coming up (a lost event) starts afresh.
      if (found != fingers.end()) {
        found->position = found->previous = screen;
      } else {
        fingers.push_back({event.finger, screen, screen});
      }
      break;
    case WindowEventKind::FingerMoved:
      if (found != fingers.end()) found->position = screen;
      break;
    case WindowEventKind::FingerUp:
      if (found != fingers.end()) fingers.erase(found);
      break;
    default:
      break;
  }
}

void CameraInput::Fill(CameraView& view, int width, int height, bool pointerOverUi) {
  view.FitScreen(static_cast<float>(width), static_cast<float>(height));
  view.wheelScroll = wheel * kScrollPerNotch;
  wheel = 0.0f;
  view.touchSupported = !fingers.empty();
  view.touchCount = static_cast<int>(fingers.size());
  for (std::size_t i = 0; i < 2; ++i) {
    const Finger* finger = i < fingers.size() ? &fingers[i] : nullptr;
    view.touchPosition[i] = finger ? finger->position : Vector2{};
    view.touchDelta[i] = finger ? finger->position - finger->previous : Vector2{};
  }
  for (Finger& finger : fingers) finger.previous = finger.position;
  // The first finger is the pointer, so the pointer's state holds for it; the interface does
  // not yet tell where a second finger is.
  for (bool& over : view.pointerOverUi) over = pointerOverUi;
}

}  // namespace redoubt
