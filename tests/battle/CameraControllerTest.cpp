#include <gtest/gtest.h>

#include <string>

#include "battle/weapons/CameraController.h"
#include "core/EventManager.h"
#include "platform/CameraView.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "session/SettingData.h"

namespace redoubt {
namespace {

// The controller over a 1080 x 1920 view of size 5 at (0, 0, -10), with no safe-area inset.
class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    bottomMenu = &scene.CreateObject("Bottom Menu Bar");
    camera = &scene.CreateObject("Main Camera")
                  .AddComponent<CameraController>(CameraController::Definition{
                      .mainCamera = &view, .settingData = &settings, .bottomMenuBar = bottomMenu});
    options = &scene.CreateObject("Options");
  }

  void Wheel(float scroll) {
    view.wheelScroll = scroll;
    scene.RunFrame(0.02f);
    // Cleared after the frame, or later frames would read the same turn and zoom once more.
    view.wheelScroll = 0.0f;
  }
  static void Opened(SceneObject* window) {
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(window)));
  }
  static void Closed(SceneObject* window) {
    EventManager::TriggerEvent(Event::OnUiWindowClosed, EventParam(EventValue(window)));
  }

  Scene scene;
  CameraView view;
  SettingData settings{"settings"};
  CameraController* camera = nullptr;
  SceneObject* bottomMenu = nullptr;
  SceneObject* options = nullptr;
};

TEST_F(CameraControllerTest, WheelAndPinchZoomStayWithinTheBoundsAndAreStoredInTheSettings) {
  struct Case {
    float scroll;
    float expected;
  };
  // Scrolling up zooms in (a smaller size); each step is 10 units of size per wheel unit.
  const Case cases[] = {{0.1f, 4.0f}, {-0.3f, 7.0f}, {-1.0f, 10.0f}, {2.0f, 3.0f}, {-0.05f, 3.5f}};
  // The rows run on from one another: 5 - 1 = 4, 4 + 3 = 7, 7 + 10 is held at 10, 10 - 20 at 3,
  // and 3 + 0.5 = 3.5.
  for (const Case& c : cases) {
    Wheel(c.scroll);
    EXPECT_FLOAT_EQ(camera->ortographicSize, c.expected) << "scroll " << c.scroll;
    EXPECT_FLOAT_EQ(settings.CameraZoom(), c.expected);
  }

  view.touchSupported = true;
  view.touchCount = 2;
  view.touchPosition[0] = {100.0f, 500.0f};
  view.touchPosition[1] = {500.0f, 500.0f};
  view.touchDelta[0] = {50.0f, 0.0f};  // the fingers spread by 100 pixels
  view.touchDelta[1] = {-50.0f, 0.0f};
  scene.RunFrame(0.02f);
  // The deltas put the fingers at x 50 and 550 a frame ago, so the gap went from 500 to 400 pixels
  // and the size grew by 0.5 to 4.
  EXPECT_FLOAT_EQ(camera->ortographicSize, 3.5f + 100.0f * 0.005f) << "spreading zooms in";

  // The touch state is left as it was, so the same movement would give 4.5 if it were not blocked.
  view.pointerOverUi[2] = true;
  scene.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f) << "a gesture over the interface does not zoom";
}

TEST_F(CameraControllerTest, ALoadedZoomOutsideTheBoundsIsUsedUntilTheNextGestureClampsIt) {
  settings.CameraZoom(25.0f);
  EventManager::TriggerEvent(Event::OnLoadSettings);
  scene.RunFrame(0.1f);
  EXPECT_FLOAT_EQ(view.orthographicSize, 25.0f);
  // One step in from 25 would be 24, which the upper bound turns into 10.
  Wheel(0.1f);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 10.0f);
}

TEST_F(CameraControllerTest, TheBottomMenuShiftsTheViewAndFreezesTheZoomUntilItCloses) {
  Opened(bottomMenu);
  // Screen y of the new centre: (1920 - 1920 - 0 + 200) + (1920 - 200 - 960) / 2 = 580 pixels,
  // 380 below the middle at 192 pixels per unit.
  EXPECT_NEAR(camera->newCameraPosition.y, -380.0f / 192.0f, 1e-5f);
  EXPECT_FLOAT_EQ(camera->newCameraPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(camera->newCameraPosition.z, -10.0f);
  scene.RunFrame(0.1f);
  EXPECT_NEAR(view.position.y, -380.0f / 192.0f, 1e-5f);
  Wheel(0.1f);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 5.0f) << "frozen while the menu is open";

  Closed(options);
  EXPECT_TRUE(camera->bottomMenuBarOpen) << "only the menu's own close returns the view";
  Closed(bottomMenu);
  scene.RunFrame(0.1f);
  EXPECT_EQ(view.position, (Vector3{0.0f, 0.0f, -10.0f}));
  Wheel(0.1f);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f);
}

TEST_F(CameraControllerTest, AnyOtherWindowReturnsTheViewAndUnfreezesTheZoom) {
  Opened(bottomMenu);
  scene.RunFrame(0.1f);
  Opened(options);
  EXPECT_FALSE(camera->bottomMenuBarOpen);
  // The menu is the window the camera was handed, not any window of its name.
  Opened(&scene.CreateObject("Bottom Menu Bar"));
  EXPECT_FALSE(camera->bottomMenuBarOpen);
  scene.RunFrame(0.1f);
  EXPECT_EQ(view.position, (Vector3{0.0f, 0.0f, -10.0f}));
  Wheel(0.1f);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f);
}

TEST_F(CameraControllerTest, TheViewGlidesAndAFrameOfATenthOfASecondOrMoreJumps) {
  struct Case {
    float frameTime;
    float fraction;  // of the way done in one frame
  };
  // The fraction is ten times the frame time, capped at 1 so that 0.25 seconds does not overshoot
  // the target.
  const Case cases[] = {{0.02f, 0.2f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.25f, 1.0f}};
  for (const Case& c : cases) {
    view.position = {0.0f, 0.0f, -10.0f};
    view.orthographicSize = 5.0f;
    camera->newCameraPosition = {0.0f, -2.0f, -10.0f};
    camera->ortographicSize = 9.0f;
    scene.RunFrame(c.frameTime);
    EXPECT_NEAR(view.position.y, -2.0f * c.fraction, 1e-5f) << c.frameTime;
    EXPECT_NEAR(view.orthographicSize, 5.0f + 4.0f * c.fraction, 1e-5f) << c.frameTime;
  }
}

TEST(CameraViewTest, ScreenAndWorldPointsConvertBothWays) {
  CameraView view;
  view.position = {1.0f, 2.0f, -10.0f};
  // Size 5 shows 10 units over 1920 pixels, so one unit is 192 pixels: one to the right is 540 +
  // 192 = 732, five up is 960 + 960 = 1920. The z is the distance from the camera, which the way
  // back needs to find the depth.
  EXPECT_EQ(view.WorldToScreen({1.0f, 2.0f, 0.0f}), (Vector3{540.0f, 960.0f, 10.0f}));
  EXPECT_EQ(view.WorldToScreen({2.0f, 7.0f, 0.0f}), (Vector3{732.0f, 1920.0f, 10.0f}));
  const Vector3 back = view.ScreenToWorld({732.0f, 1920.0f, 10.0f});
  EXPECT_FLOAT_EQ(back.x, 2.0f);
  EXPECT_FLOAT_EQ(back.y, 7.0f);
  EXPECT_FLOAT_EQ(back.z, 0.0f);
}

}  // namespace
}  // namespace redoubt

namespace redoubt {
namespace {

// A framed view: a circle of radius 11 about the origin in the box a layout leaves free (520
// interface units under the top edge, 290 over the bottom one, as the game's screen has).
class FramedCameraTest : public ::testing::Test {
 protected:
  FramedCameraTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& free = scene.CreateObject("Battle View");
    auto& box = free.AddComponent<RectTransform>();
    box.offsetMin = {0.0f, 520.0f};
    box.offsetMax = {0.0f, -290.0f};
    camera = &scene.CreateObject("Main Camera")
                  .AddComponent<CameraController>(CameraController::Definition{
                      .mainCamera = &view, .settingData = &settings, .framedRadius = 11.0f, .freeArea = &free});
  }

  Scene scene;
  CameraView view;
  SettingData settings{"settings"};
  CameraController* camera = nullptr;
};

// The circle's 22 units span the free area's shorter side: size = 11 x H / side. The view looks
// up by half of (top inset - bottom inset) x scale pixels, 2 x size / H world units a pixel.
TEST_F(FramedCameraTest, TheStartingViewFitsTheCircleInTheFreeAreaOfEveryWindowAndFollowsItsSize) {
  struct Case {
    float width, height;
    float size;   // hand-worked
    float lookY;  // hand-worked
  };
  const Case cases[] = {
      // 1080 x 1920, scale 1: free 1110 high, so the width (1080) limits: 11 x 1920 / 1080.
      {1080.0f, 1920.0f, 19.5556f, 115.0f * 2.0f * 19.5556f / 1920.0f},
      // 540 x 960, scale 0.5: the same proportions, the same world.
      {540.0f, 960.0f, 19.5556f, 57.5f * 2.0f * 19.5556f / 960.0f},
      // 1080 x 2340, scale 1: free 1530 high, the width limits: 11 x 2340 / 1080.
      {1080.0f, 2340.0f, 23.8333f, 115.0f * 2.0f * 23.8333f / 2340.0f},
      // 1080 x 1200, scale 0.625: free 1200 - 810 x 0.625 = 693.75 high, which now limits.
      {1080.0f, 1200.0f, 11.0f * 1200.0f / 693.75f, 71.875f * 2.0f * (11.0f * 1200.0f / 693.75f) / 1200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    view.FitScreen(c.width, c.height);
    scene.RunFrame(0.2f);  // a frame of 0.1 s or more lands on the target
    EXPECT_NEAR(camera->FramingSize(), c.size, 1e-3f);
    EXPECT_NEAR(view.orthographicSize, c.size, 1e-3f);
    EXPECT_NEAR(view.position.y, c.lookY, 1e-3f);
    EXPECT_NEAR(camera->ZoomUpperBound(), c.size, 1e-3f) << "the bound lets the player zoom back out to it";
  }
}

TEST_F(FramedCameraTest, AZoomThePlayerChoseIsKeptAndRestoredInsteadOfTheFraming) {
  view.FitScreen(1080.0f, 1920.0f);
  scene.RunFrame(0.2f);
  EXPECT_FALSE(settings.CameraZoomSet());
  camera->Zoom(-10.0f, 1.0f);  // 19.56 - 10
  scene.RunFrame(0.2f);
  EXPECT_NEAR(view.orthographicSize, 9.5556f, 1e-3f);
  EXPECT_TRUE(settings.CameraZoomSet());
  EXPECT_NEAR(settings.CameraZoom(), 9.5556f, 1e-3f);
  // The Redoubt stays in the free area's middle at the new size: 115 pixels, 2 x 9.56 / 1920 a pixel.
  EXPECT_NEAR(view.position.y, 115.0f * 2.0f * 9.5556f / 1920.0f, 1e-3f);

  settings.CameraZoom(6.0f);
  EventManager::TriggerEvent(Event::OnLoadSettings, EventParam(EventValue(static_cast<DataAsset*>(&settings))));
  view.FitScreen(1080.0f, 2340.0f);  // a resize no longer reframes a chosen zoom
  scene.RunFrame(0.2f);
  EXPECT_FLOAT_EQ(view.orthographicSize, 6.0f);
}

}  // namespace
}  // namespace redoubt
