#pragma once
// Turns the window's pointer events into the game's pointer state (Input::Current()) and into
// presses of the widgets drawn on screen. A press needs the pointer to go down and up again on
// the same widget, so a finger that slides off a toggle does not flip it.
// A press that starts on the interface belongs to it until the pointer comes up: the
// battlefield hears no went-down or went-up for it, and the pointer counts as over the
// interface the whole time, so a drag that starts on a panel never sweeps up loot.

#include "platform/ObjectHandle.h"
#include "platform/window/WindowEvent.h"

namespace redoubt {

class Selectable;
class UiLayout;
class WorldView;

class PointerRouter {
 public:
  // layout is where the widgets are now; view turns pixels into screen and world positions.
  // Returns whether a widget was pressed (and took the press).
  bool Handle(const WindowEvent& event, const UiLayout& layout, const WorldView& view);
  // The same with a view of the given screen height (world positions then mean little).
  bool Handle(const WindowEvent& event, const UiLayout& layout, int screenHeight);

  // Clears what holds for one frame only (went down, went up); the window calls it after each
  // game frame.
  void EndFrame();
  // Forgets a pointer that is down, as when the window loses the pointer on losing focus.
  void Cancel();

 private:
  ObjectHandle pressedObject;
  const Selectable* pressedWidget = nullptr;
  bool pressOnUi = false;
  bool wentDownSet = false;  // this frame's went-down / went-up came from the window's events
  bool wentUpSet = false;
};

}  // namespace redoubt
