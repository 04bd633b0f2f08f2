#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Toggle.h"
#include "platform/window/PointerRouter.h"
#include "platform/window/UiLayout.h"
#include "platform/window/WorldView.h"

namespace redoubt {
namespace {

// A 540 x 960 window showing 20 world units from top to bottom (48 pixels per unit), centred
// on the world origin, with one panel of one toggle along the top.
class PointerInput : public ::testing::Test {
 protected:
  PointerInput() {
    Input::Current() = Input{};
    view.orthographicSize = 10.0f;
    view.screenWidth = 540;
    view.screenHeight = 960;
    SceneObject& panel = scene.CreateObject("Options Panel", &ui);
    sound = &scene.CreateObject("Sound", &panel).AddComponent<Toggle>();
    layout.Build(&ui, 540, 960);
    const PixelRect& row = layout.Panels().at(0).widgets.at(0).rect;
    onSound = {row.x + row.width / 2, row.y + row.height / 2};
  }

  void Pointer(WindowEventKind kind, Vector2 pixel) { router.Handle({kind, pixel}, layout, view); }
  static const Input& In() { return Input::Current(); }

  Scene scene;
  SceneObject& ui = scene.CreateObject("UI");
  Toggle* sound = nullptr;
  UiLayout layout;
  WorldView view;
  PointerRouter router;
  Vector2 onSound;
  // World (2, -5): right of the centre and below it.
  const Vector2 onField{270.0f + 96.0f, 480.0f + 240.0f};
};

TEST_F(PointerInput, ATapOnTheBattlefieldGoesDownAndUpForOneFrameEachAtItsWorldPoint) {
  Pointer(WindowEventKind::PointerDown, onField);
  EXPECT_TRUE(In().pointerWentDown);
  EXPECT_TRUE(In().pointerPressed);
  EXPECT_FALSE(In().pointerWentUp);
  EXPECT_FALSE(In().pointerOverUi);
  EXPECT_FLOAT_EQ(In().pointerWorldPosition.x, 2.0f);
  EXPECT_FLOAT_EQ(In().pointerWorldPosition.y, -5.0f);
  EXPECT_EQ(In().pointerScreenPosition, (Vector2{366.0f, 240.0f}));

  router.EndFrame();
  EXPECT_FALSE(In().pointerWentDown) << "went down holds for one frame";
  EXPECT_TRUE(In().pointerPressed) << "held still";
  Pointer(WindowEventKind::PointerMoved, {270.0f, 480.0f});
  EXPECT_EQ(In().pointerWorldPosition, (Vector2{0.0f, 0.0f})) << "a drag follows the finger";
  EXPECT_FALSE(In().pointerWentDown);

  Pointer(WindowEventKind::PointerUp, {270.0f, 480.0f});
  EXPECT_TRUE(In().pointerWentUp);
  EXPECT_FALSE(In().pointerPressed);
  router.EndFrame();
  EXPECT_FALSE(In().pointerWentUp);

  // A click quicker than a frame is both in the one frame.
  Pointer(WindowEventKind::PointerDown, onField);
  Pointer(WindowEventKind::PointerUp, onField);
  EXPECT_TRUE(In().pointerWentDown);
  EXPECT_TRUE(In().pointerWentUp);
}

TEST_F(PointerInput, APressOnAWidgetNeverReachesTheBattlefieldEvenWhenItSlidesOntoIt) {
  Pointer(WindowEventKind::PointerDown, onSound);
  EXPECT_FALSE(In().pointerWentDown);
  EXPECT_TRUE(In().pointerOverUi);
  Pointer(WindowEventKind::PointerMoved, onField);
  EXPECT_TRUE(In().pointerOverUi) << "the press still belongs to the panel";
  Pointer(WindowEventKind::PointerMoved, onSound);
  Pointer(WindowEventKind::PointerUp, onSound);
  EXPECT_FALSE(In().pointerWentUp);
  EXPECT_TRUE(sound->IsOn());

  Pointer(WindowEventKind::PointerMoved, onField);
  EXPECT_FALSE(In().pointerOverUi) << "once up, the field is the field again";
  // A battlefield press that slides over the panel is still the battlefield's.
  Pointer(WindowEventKind::PointerDown, onField);
  Pointer(WindowEventKind::PointerUp, onSound);
  EXPECT_TRUE(In().pointerWentUp);
  EXPECT_FALSE(In().pointerOverUi && In().pointerPressed);
  EXPECT_TRUE(sound->IsOn()) << "and presses no widget";
}

TEST_F(PointerInput, ACancelledPressComesUpNowhere) {
  Pointer(WindowEventKind::PointerDown, onField);
  router.EndFrame();
  router.Cancel();
  EXPECT_FALSE(In().pointerPressed);
  Pointer(WindowEventKind::PointerUp, onField);
  EXPECT_FALSE(In().pointerWentUp);
}

}  // namespace
}  // namespace redoubt
