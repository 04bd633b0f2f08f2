#pragma once
// What the window tells the game, in the window's own words translated once: lifecycle
// changes and the primary pointer (the left mouse button or the first finger).

#include "platform/Vector.h"

namespace redoubt {

enum class WindowEventKind {
  Quit,               // the player closed the window (or the system asked the program to end)
  FocusLost,
  FocusGained,
  Minimized,
  Restored,
  EnteringBackground, // phones: the application is about to leave the screen
  EnteredForeground,  // phones: the application is back on the screen
  PointerDown,
  PointerUp,
  PointerMoved,
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Quit;
  // Pointer events: output pixels from the top-left corner of the drawing area.
  Vector2 pixel{};
};

}  // namespace redoubt
