#pragma once
// Turns the window's pointer events into the game's pointer state (Input::Current()) and into
// presses of the widgets drawn on screen. A press needs the pointer to go down and up again on
// the same widget, so a finger that slides off a toggle does not flip it.

#include "platform/ObjectHandle.h"
#include "platform/window/WindowEvent.h"

namespace redoubt {

class Selectable;
class UiLayout;

class PointerRouter {
 public:
  // layout is where the widgets are now; screenHeight turns pixels into screen positions.
  // Returns whether a widget was pressed (and took the press).
  bool Handle(const WindowEvent& event, const UiLayout& layout, int screenHeight);

  // Forgets a pointer that is down, as when the window loses the pointer on losing focus.
  void Cancel();

 private:
  ObjectHandle pressedObject;
  const Selectable* pressedWidget = nullptr;
};

}  // namespace redoubt
