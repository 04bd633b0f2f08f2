#pragma once
// Turns the window's pointer events into the game's pointer state (Input::Current()) and into
// presses of the widgets drawn on screen. A press needs the pointer to go down and up again on
// the same widget, so a finger that slides off a toggle does not flip it.
// A press that starts on the interface belongs to it until the pointer comes up: the
// battlefield hears no went-down or went-up for it, and the pointer counts as over the
// interface the whole time, so a drag that starts on a panel never sweeps up loot.
// A press that starts inside a scroll view and moves further than a small slop becomes a drag
// of its content and presses nothing. The wheel scrolls the scroll view under the pointer;
// elsewhere it is left for the camera (WheelTaken tells which).

#include "platform/ObjectHandle.h"
#include "platform/Vector.h"
#include "platform/window/WindowEvent.h"

namespace redoubt {

class ScrollView;
class Selectable;
class UiRenderer;
class WorldView;

class PointerRouter {
 public:
  // How far, in pixels, a press may wander before it becomes a drag of its scroll view.
  static constexpr float kDragSlop = 12.0f;

  // ui is where the interface was last drawn; view turns pixels into screen and world positions.
  // Wheel events are read at their pixel. Returns whether a widget was pressed (and took the press).
  bool Handle(const WindowEvent& event, const UiRenderer& ui, const WorldView& view);
  // The same with a view of the given screen height (world positions then mean little).
  bool Handle(const WindowEvent& event, const UiRenderer& ui, int screenHeight);

  // Whether a wheel turn since the last EndFrame scrolled the interface (the camera then
  // leaves it alone).
  bool WheelTaken() const { return wheelTaken; }
  // The widget held down now, or nullptr: the window draws it lit.
  const Selectable* Pressed() const;

  // Clears what holds for one frame only (went down, went up, the wheel); the window calls it
  // after each game frame.
  void EndFrame();
  // Forgets a pointer that is down, as when the window loses the pointer on losing focus.
  void Cancel();

 private:
  void Drag(Vector2 pixel, const UiRenderer& ui);
  ScrollView* LiveScroll() const;

  ObjectHandle pressedObject;
  const Selectable* pressedWidget = nullptr;
  ObjectHandle scrollObject;
  ScrollView* scroll = nullptr;  // the scroll view a press on the interface started in
  Vector2 downPixel{};
  Vector2 lastPixel{};
  bool dragging = false;
  bool pressOnUi = false;
  bool wheelTaken = false;
  bool wentDownSet = false;  // this frame's went-down / went-up came from the window's events
  bool wentUpSet = false;
};

}  // namespace redoubt
