#pragma once
// Pointer and back-key state from the front end: the window fills it from touch and mouse events; the
// headless runner, the scripted player and tests set it directly.

#include "platform/Vector.h"

namespace redoubt {

struct Input {
  // A finger is on the screen or a mouse button is held.
  bool pointerPressed = false;
  Vector2 pointerScreenPosition{};
  bool pointerOverUi = false;
  // The pointer went down / up during this frame: the front end sets these before the frame
  // and clears them after it.
  bool pointerWentDown = false;
  bool pointerWentUp = false;
  // The back key (Escape on a keyboard, a phone's back key) went down during this frame; set
  // and cleared like the pointer's went-down.
  bool backWentDown = false;
  // The battlefield point under the pointer, in world units.
  Vector2 pointerWorldPosition{};

  static Input& Current() {
    static Input input;
    return input;
  }
};

}  // namespace redoubt
