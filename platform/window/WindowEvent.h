#pragma once
// What the window tells the game, in the window's own words translated once: lifecycle
// changes and the primary pointer (the left mouse button or the first finger).

#include <string>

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
  Wheel,       // the mouse wheel turned: wheel steps, positive away from the player
  FingerDown,  // every finger on a touch screen, for pinches; the first one also moves the pointer
  FingerUp,
  FingerMoved,
  KeyDown,     // a key went down: key holds its name ("Escape", "AC Back" on phones)
};

struct WindowEvent {
  WindowEvent() = default;
  WindowEvent(WindowEventKind kind, Vector2 pixel) : kind(kind), pixel(pixel) {}

  WindowEventKind kind = WindowEventKind::Quit;
  // Pointer events: output pixels from the top-left corner of the drawing area.
  Vector2 pixel{};
  float wheel = 0.0f;
  long long finger = 0;  // finger events: which finger
  std::string key;       // key events: the key's name as SDL names it
};

}  // namespace redoubt
