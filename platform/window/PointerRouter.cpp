#include "platform/window/PointerRouter.h"

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/window/UiLayout.h"
#include "platform/window/WorldView.h"

namespace redoubt {

bool PointerRouter::Handle(const WindowEvent& event, const UiLayout& layout, int screenHeight) {
  WorldView view;
  view.screenHeight = screenHeight;
  return Handle(event, layout, view);
}

bool PointerRouter::Handle(const WindowEvent& event, const UiLayout& layout, const WorldView& view) {
  if (event.kind != WindowEventKind::PointerDown && event.kind != WindowEventKind::PointerUp &&
      event.kind != WindowEventKind::PointerMoved) {
    return false;
  }
  Input& input = Input::Current();
  input.pointerScreenPosition = view.PixelToScreen(event.pixel);
  input.pointerWorldPosition = view.ScreenToWorld(input.pointerScreenPosition);
  const bool covered = layout.Covers(event.pixel);
  input.pointerOverUi = covered || (input.pointerPressed && pressOnUi);
  const UiWidgetBox* under = layout.WidgetAt(event.pixel);

  switch (event.kind) {
    case WindowEventKind::PointerDown:
      input.pointerPressed = true;
      pressOnUi = covered;
      if (!pressOnUi) input.pointerWentDown = wentDownSet = true;
      pressedWidget = under ? under->widget : nullptr;
      pressedObject = under ? under->widget->Object().Handle() : ObjectHandle();
      return false;
    case WindowEventKind::PointerUp: {
      if (!input.pointerPressed) return false;
      const bool wasOnUi = pressOnUi;
      // The handle proves the widget pressed down on is still the same live object: a pointer
      // alone could name a new widget built where a destroyed one was.
      const bool sameWidget = under != nullptr && pressedWidget == under->widget &&
                              pressedObject.Get() == &under->widget->Object();
      Cancel();
      input.pointerOverUi = covered;
      if (!wasOnUi) {
        input.pointerWentUp = wentUpSet = true;
        return false;
      }
      if (!sameWidget) return false;
      if (under->toggle) return under->toggle->Press();
      return under->button->Press();
    }
    default:
      return false;
  }
}

void PointerRouter::EndFrame() {
  // Only what the window's own events set: a scripted player's tap is cleared by the player.
  Input& input = Input::Current();
  if (wentDownSet) input.pointerWentDown = false;
  if (wentUpSet) input.pointerWentUp = false;
  wentDownSet = wentUpSet = false;
}

void PointerRouter::Cancel() {
  Input::Current().pointerPressed = false;
  pressedWidget = nullptr;
  pressedObject = ObjectHandle();
  pressOnUi = false;
}

}  // namespace redoubt
