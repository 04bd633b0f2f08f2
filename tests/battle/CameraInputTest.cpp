#include <gtest/gtest.h>

#include <vector>

#include "battle/weapons/CameraController.h"
#include "core/EventManager.h"
#include "platform/CameraView.h"
#include "platform/Scene.h"
#include "platform/window/CameraInput.h"
#include "platform/window/WindowEvent.h"
#include "session/SettingData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

WindowEvent Wheel(float steps) {
  WindowEvent event(WindowEventKind::Wheel, {270.0f, 480.0f});
  event.wheel = steps;
  return event;
}

// The id tells fingers apart and need not be an index: the pinch test uses 7 and 9.
WindowEvent Finger(WindowEventKind kind, long long id, Vector2 pixel) {
  WindowEvent event(kind, pixel);
  event.finger = id;
  return event;
}

// The game's camera controller over a 540 x 960 window, fed from window events as the window
// feeds it.
class CameraFromWindow : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  CameraFromWindow() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    camera = &scene.CreateObject("Main Camera")
                  .AddComponent<CameraController>(
                      CameraController::Definition{.mainCamera = &view, .settingData = &settings});
  }

  void Frame(const std::vector<WindowEvent>& events, bool overUi = false) {
    // The window height is needed to turn y around, as window pixels count from the top: 500
    // becomes 960 - 500 = 460.
    for (const WindowEvent& event : events) input.Handle(event, 960);
    // Runs also without events, which is what ends the last frame's wheel turn and finger
    // movement.
    input.Fill(view, 540, 960, overUi);
    scene.RunFrame(0.02f);
  }

  Scene scene;
  CameraView view;
  SettingData settings{"settings"};
  CameraInput input;
  CameraController* camera = nullptr;
};

// The window reports one per notch; one notch moves the view's size by one unit (a tenth of the
// mouse zoom speed of 10), so the range from 3 to 10 takes seven notches.
TEST_F(CameraFromWindow, WheelTurnsOfAFrameAddUpAndZoomWithinTheBounds) {
  Frame({Wheel(0.5f), Wheel(0.5f)});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f) << "two half notches in one frame count as one";
  Frame({});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f) << "a turn counts in one frame only";
  Frame({Wheel(-1.0f)});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 5.0f) << "one notch back out";
  Frame({Wheel(-3.0f)});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 8.0f);
  Frame({Wheel(-3.0f)});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 10.0f);
  Frame({Wheel(5.0f)});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 5.0f);
  Frame({Wheel(5.0f)});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 3.0f);
  EXPECT_FLOAT_EQ(settings.CameraZoom(), 3.0f);
  Frame({Wheel(-1.0f)}, true);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 3.0f) << "over the interface the view keeps its zoom";
}

TEST_F(CameraFromWindow, APinchZoomsByHowFarTheFingersSpreadSinceTheLastFrame) {
  // Two fingers 200 pixels apart, then 400: spreading by 200 zooms in by 200 x 0.005.
  Frame({Finger(WindowEventKind::FingerDown, 7, {170.0f, 500.0f}),
         Finger(WindowEventKind::FingerDown, 9, {370.0f, 500.0f})});
  EXPECT_EQ(view.touchCount, 2);
  EXPECT_TRUE(view.touchSupported);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 5.0f) << "fingers that just landed have not moved";
  Frame({Finger(WindowEventKind::FingerMoved, 7, {70.0f, 500.0f}),
         Finger(WindowEventKind::FingerMoved, 9, {470.0f, 500.0f})});
  EXPECT_EQ(view.touchDelta[0], (Vector2{-100.0f, 0.0f}));
  EXPECT_EQ(view.touchPosition[1], (Vector2{470.0f, 460.0f})) << "screen positions count from the bottom";
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f);
  Frame({});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 4.0f) << "still fingers do not zoom";
  // Spreading far stops at the lower bound.
  Frame({Finger(WindowEventKind::FingerMoved, 7, {3000.0f, 500.0f})});
  EXPECT_FLOAT_EQ(camera->ortographicSize, 3.0f);

  Frame({Finger(WindowEventKind::FingerUp, 7, {3000.0f, 500.0f})});
  EXPECT_EQ(view.touchCount, 1);
  EXPECT_EQ(view.touchPosition[0], (Vector2{470.0f, 460.0f})) << "the finger left down comes first";
  Frame({Finger(WindowEventKind::FingerUp, 9, {470.0f, 500.0f}), Wheel(-6.0f)});
  EXPECT_FALSE(view.touchSupported);
  EXPECT_FLOAT_EQ(camera->ortographicSize, 9.0f) << "without fingers the wheel zooms again";
}

}  // namespace
}  // namespace redoubt
