#include "platform/window/PointerRouter.h"

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/window/UiLayout.h"

namespace redoubt {

bool PointerRouter::Handle(const WindowEvent& event, const UiLayout& layout, int screenHeight) {
  if (event.kind != WindowEventKind::PointerDown && event.kind != WindowEventKind::PointerUp &&
      event.kind != WindowEventKind::PointerMoved) {
    return false;
  }
  Input& input = Input::Current();
  input.pointerScreenPosition = {event.pixel.x, static_cast<float>(screenHeight) - event.pixel.y};
  input.pointerOverUi = layout.Covers(event.pixel);
  const UiWidgetBox* under = layout.WidgetAt(event.pixel);

  switch (event.kind) {
    case WindowEventKind::PointerDown:
      input.pointerPressed = true;
      pressedWidget = under ? under->widget : nullptr;
      pressedObject = under ? under->widget->Object().Handle() : ObjectHandle();
      return false;
    case WindowEventKind::PointerUp: {
      // The handle proves the widget pressed down on is still the same live object: a pointer
      // alone could name a new widget built where a destroyed one was.
      const bool sameWidget = under != nullptr && pressedWidget == under->widget &&
                              pressedObject.Get() == &under->widget->Object();
      Cancel();
      if (!sameWidget) return false;
      if (under->toggle) return under->toggle->Press();
      return under->button->Press();
    }
    default:
      return false;
  }
}

void PointerRouter::Cancel() {
  Input::Current().pointerPressed = false;
  pressedWidget = nullptr;
  pressedObject = ObjectHandle();
}

}  // namespace redoubt
