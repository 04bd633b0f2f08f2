#pragma once
// Pointer state from the front end: the window fills it from touch and mouse events; the
// headless runner and tests set it directly.

#include "platform/Vector.h"

namespace redoubt {

struct Input {
  // A finger is on the screen or a mouse button is held.
  bool pointerPressed = false;
  Vector2 pointerScreenPosition{};
  bool pointerOverUi = false;

  static Input& Current() {
    static Input input;
    return input;
  }
};

}  // namespace redoubt
