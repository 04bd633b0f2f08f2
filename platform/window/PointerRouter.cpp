#include "platform/window/PointerRouter.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/WorldView.h"

namespace redoubt {

namespace {

// Moves the view's position by a pixel offset of its content (y down: dragging up shows what
// lies below, which is towards vertical 0).
void ScrollByPixels(ScrollView& view, Vector2 offset, Vector2 range) {
  Vector2 position = view.NormalizedPosition();
  if (view.Horizontal() && range.x > 0.0f) position.x -= offset.x / range.x;
  if (view.Vertical() && range.y > 0.0f) position.y += offset.y / range.y;
  view.SetNormalizedPosition(position);
}

}  // namespace

bool PointerRouter::Handle(const WindowEvent& event, const UiRenderer& ui, int screenHeight) {
  WorldView view;
  view.screenHeight = screenHeight;
  return Handle(event, ui, view);
}

// The handles are asked first: a widget whose object is gone must not be touched at all.
const Selectable* PointerRouter::Pressed() const {
  return pressedObject.Get() != nullptr ? pressedWidget : nullptr;
}

ScrollView* PointerRouter::LiveScroll() const { return scrollObject.Get() != nullptr ? scroll : nullptr; }

void PointerRouter::Drag(Vector2 pixel, const UiRenderer& ui) {
  ScrollView* view = LiveScroll();
  if (view == nullptr) return;
  if (!dragging) {
    const float dx = pixel.x - downPixel.x;
    const float dy = pixel.y - downPixel.y;
    if (std::sqrt(dx * dx + dy * dy) < kDragSlop) return;
    // From here the press is a scroll: the widget it started on is not pressed.
    dragging = true;
    pressedWidget = nullptr;
    pressedObject = ObjectHandle();
  }
  ScrollByPixels(*view, {pixel.x - lastPixel.x, pixel.y - lastPixel.y}, ui.ScrollRange(*view));
  lastPixel = pixel;
}

bool PointerRouter::Handle(const WindowEvent& event, const UiRenderer& ui, const WorldView& view) {
  if (event.kind == WindowEventKind::Wheel) {
    ScrollView* under = ui.ScrollViewAt(event.pixel);
    if (under == nullptr || !(under->Vertical() || under->Horizontal())) return false;
    const float step = event.wheel * UiRenderer::kWheelStepUnits * ui.PixelsPerUnit();
    // Turning away from the player moves towards the top (or the left edge).
    ScrollByPixels(*under, under->Vertical() ? Vector2{0.0f, step} : Vector2{step, 0.0f}, ui.ScrollRange(*under));
    wheelTaken = true;
    return false;
  }
  if (event.kind != WindowEventKind::PointerDown && event.kind != WindowEventKind::PointerUp &&
      event.kind != WindowEventKind::PointerMoved) {
    return false;
  }
  Input& input = Input::Current();
  input.pointerScreenPosition = view.PixelToScreen(event.pixel);
  input.pointerWorldPosition = view.ScreenToWorld(input.pointerScreenPosition);
  const bool covered = ui.OverUi(event.pixel);
  input.pointerOverUi = covered || (input.pointerPressed && pressOnUi);

  switch (event.kind) {
    case WindowEventKind::PointerDown: {
      input.pointerPressed = true;
      pressOnUi = covered;
      if (!pressOnUi) input.pointerWentDown = wentDownSet = true;
      Selectable* under = pressOnUi ? ui.WidgetAt(event.pixel) : nullptr;
      pressedWidget = under;
      pressedObject = under ? under->Object().Handle() : ObjectHandle();
      scroll = pressOnUi ? ui.ScrollViewAt(event.pixel) : nullptr;
      scrollObject = scroll ? scroll->Object().Handle() : ObjectHandle();
      downPixel = lastPixel = event.pixel;
      dragging = false;
      return false;
    }
    case WindowEventKind::PointerMoved:
      if (input.pointerPressed && pressOnUi) Drag(event.pixel, ui);
      return false;
    case WindowEventKind::PointerUp: {
      if (!input.pointerPressed) return false;
      const bool wasOnUi = pressOnUi;
      Selectable* under = wasOnUi ? ui.WidgetAt(event.pixel) : nullptr;
      // The handle proves the widget pressed down on is still the same live object: a pointer
      // alone could name a new widget built where a destroyed one was.
      const bool sameWidget = under != nullptr && under == Pressed() && &under->Object() == pressedObject.Get();
      Cancel();
      input.pointerOverUi = covered;
      if (!wasOnUi) {
        input.pointerWentUp = wentUpSet = true;
        return false;
      }
      if (!sameWidget) return false;
      if (auto* toggle = dynamic_cast<Toggle*>(under)) return toggle->Press();
      if (auto* button = dynamic_cast<Button*>(under)) return button->Press();
      return false;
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
  wheelTaken = false;
}

void PointerRouter::Cancel() {
  Input::Current().pointerPressed = false;
  pressedWidget = nullptr;
  pressedObject = ObjectHandle();
  scroll = nullptr;
  scrollObject = ObjectHandle();
  dragging = false;
  pressOnUi = false;
}

}  // namespace redoubt
