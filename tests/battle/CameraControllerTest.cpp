#include <gtest/gtest.h>

#include "battle/weapons/CameraController.h"
#include "core/EventManager.h"
#include "platform/CameraView.h"
#include "platform/Scene.h"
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
  EXPECT_FLOAT_EQ(camera->ortographicSize, 3.5f + 100.0f * 0.005f) << "spreading zooms in";

  view.pointerOverUi[2] = true;
  scene.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f) << "a gesture over the interface does not zoom";
}

TEST_F(CameraControllerTest, ALoadedZoomOutsideTheBoundsIsUsedUntilTheNextGestureClampsIt) {
  settings.CameraZoom(25.0f);
  EventManager::TriggerEvent(Event::OnLoadSettings);
  scene.RunFrame(0.1f);
  EXPECT_FLOAT_EQ(view.orthographicSize, 25.0f);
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
  EXPECT_EQ(view.WorldToScreen({1.0f, 2.0f, 0.0f}), (Vector3{540.0f, 960.0f, 10.0f}));
  EXPECT_EQ(view.WorldToScreen({2.0f, 7.0f, 0.0f}), (Vector3{732.0f, 1920.0f, 10.0f}));
  const Vector3 back = view.ScreenToWorld({732.0f, 1920.0f, 10.0f});
  EXPECT_FLOAT_EQ(back.x, 2.0f);
  EXPECT_FLOAT_EQ(back.y, 7.0f);
  EXPECT_FLOAT_EQ(back.z, 0.0f);
}

}  // namespace
}  // namespace redoubt
