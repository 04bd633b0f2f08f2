#pragma once
// Gathers what the battlefield's view needs from the window between two game frames: the wheel
// turns, every finger on the screen and how far each has moved, and hands it over to the
// game's CameraView together with the screen's size once per frame.

#include <vector>

#include "platform/Vector.h"
#include "platform/window/WindowEvent.h"

namespace redoubt {

struct CameraView;

class CameraInput {
 public:
  // The view's scroll amount for one notch of the wheel. The camera zooms by the amount times its
  // mouse zoom speed, so a notch is a tenth of that speed: with the speed of 10, one unit of
  // the view's size, seven notches from the nearest zoom to the farthest.
  static constexpr float kScrollPerNotch = 0.1f;

  // Takes Wheel and Finger events; others are ignored. screenHeight turns pixels into screen
  // positions (y up).
  void Handle(const WindowEvent& event, int screenHeight);
  // Fills the view's screen and input fields for the coming frame: every wheel turn since the
  // last fill (in notches times kScrollPerNotch), the first two fingers with their movement since the last fill, and whether the
  // pointer is over the interface. Touch counts as supported while a finger is down, so a
  // mouse's wheel still zooms on a machine that also has a touch screen.
  void Fill(CameraView& view, int width, int height, bool pointerOverUi);
  int FingersDown() const { return static_cast<int>(fingers.size()); }

 private:
  struct Finger {
    long long id = 0;
    Vector2 position{};
    Vector2 previous{};  // where it was at the last fill
  };

  std::vector<Finger> fingers;  // in the order they went down
  float wheel = 0.0f;
};

}  // namespace redoubt
