// What the Redoubt shows of itself beside the fight: the range circle a tap on the Redoubt
// cycles through, and the "Level N" label over the experience bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/redoubt/ExperienceSliderController.h"
#include "battle/redoubt/RedoubtRangeVisualsBehavior.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/CircleArea.h"
#include "platform/Input.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureUnlockData.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

// Holds a Redoubt with a range circle as its child. Input is global state shared between tests, so
// it is cleared both before the scene is built and after the test, or a leftover press could count
// as a tap elsewhere.
class RangeCircleTest : public ::testing::Test {
 protected:
  RangeCircleTest() {
    Input::Current() = Input{};
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    testing::Start(attackRange, 4.0f);
    testing::Start(targetingRange, 1.0f);
    SceneObject& redoubt = scene.CreateObject("Redoubt");
    redoubt.AddComponent<CircleArea>(0.8f);
    circle = &scene.CreateObject("Range Circle", &redoubt);
    RedoubtRangeVisualsBehavior::Definition d;
    d.turretRangeObject = circle;
    d.turretAttackRange = &attackRange;
    d.turretTargetingRange = &targetingRange;
    d.turretTargetingRangeFeatureUnlockData = &targeting;
    redoubt.AddComponent<RedoubtRangeVisualsBehavior>(d);
    // One frame runs before the first tap, so the components are up and the circle's hidden state
    // can be checked.
    scene.RunFrame(1.0f / 60.0f);
  }
  ~RangeCircleTest() override { Input::Current() = Input{}; }

  // A tap on the Redoubt, as the front end reports it for one frame.
  void TapTheRedoubt() {
    Input& input = Input::Current();
    // The point lies about 0.22 from the origin, well inside the Redoubt's radius of 0.8.
    input.pointerWorldPosition = {0.2f, 0.1f};
    input.pointerPressed = true;
    input.pointerWentDown = true;
    scene.RunFrame(1.0f / 60.0f);
    // The press lasts a single frame. The empty frame after it releases the pointer, so that the
    // next call counts as a new tap and not as a held one.
    input = Input{};
    scene.RunFrame(1.0f / 60.0f);
  }

  Scene scene;
  FloatVariable attackRange{"turretAttackRange"};
  FloatVariable targetingRange{"turretTargetingRange"};
  FeatureUnlockData targeting{"targetingRangeFeature"};
  SceneObject* circle = nullptr;
};

TEST_F(RangeCircleTest, TapsCycleTheCircleThroughItsRangesAndOffAgain) {
  // The circle's picture is five units across at scale 1, drawn a little smaller: attack range 4
  // is 4 / 5 x 0.9765625 = 0.78125, attack and targeting range 5 is 0.9765625; 0 means hidden.
  struct Case {
    const char* what;
    bool targetingUnlocked;
    std::vector<float> scalesAfterEachTap;
  };
  // Locked, the cycle has two states: attack range, then off. Unlocking puts the combined range
  // between them, so the fourth tap is back at the attack range.
  for (const Case& c : {Case{"targeting range locked", false, {0.78125f, 0.0f, 0.78125f, 0.0f}},
                        Case{"targeting range unlocked", true, {0.78125f, 0.9765625f, 0.0f, 0.78125f}}}) {
    SCOPED_TRACE(c.what);
    targeting.unlocked = c.targetingUnlocked;
    // Holds for the second case because each case ends by tapping until the circle is off. The
    // unlocked case stops on the attack range and needs two more taps: combined range, then
    // hidden.
    ASSERT_FALSE(circle->ActiveSelf()) << "hidden at the start";
    for (std::size_t tap = 0; tap < c.scalesAfterEachTap.size(); ++tap) {
      TapTheRedoubt();
      const float scale = c.scalesAfterEachTap[tap];
      // Visibility is asserted first, since the scale is compared only while the circle is shown.
      ASSERT_EQ(circle->ActiveSelf(), scale > 0.0f) << "after tap " << tap + 1;
      if (scale > 0.0f) {
        EXPECT_FLOAT_EQ(circle->LocalScale().x, scale) << "after tap " << tap + 1;
      }
    }
    while (circle->ActiveSelf()) TapTheRedoubt();
  }
}

TEST(LevelLabel, ShowsTheLevelAfterEveryChangeAndAfterALoad) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  IntVariable level{"redoubtLevel"};
  testing::Start(level, 1);
  DoubleVariable experience{"redoubtExperience"};
  DoubleVariable requirement{"redoubtExperienceToReachNextLevel"};
  SceneObject& bar = scene.CreateObject("Experience Bar");
  Text& label = scene.CreateObject("Level Text", &bar).AddComponent<Text>();
  bar.AddComponent<ExperienceSliderController>(
      ExperienceSliderController::Definition{&level, &experience, &requirement, &label, nullptr});
  // The label is already right without running a frame, so it is filled in as the component is
  // added.
  EXPECT_EQ(label.GetText(), "Level 1");
  struct Step {
    int level;
    Event event;
    const char* shown;
  };
  // The steps go down as well as up, and one arrives through a finished load, which must refresh
  // the label just like a level change.
  for (const Step& step : {Step{2, Event::OnRedoubtLevelChanged, "Level 2"},
                           Step{12, Event::OnRedoubtLevelChanged, "Level 12"},
                           Step{7, Event::OnLoadGameFinished, "Level 7"},
                           Step{1, Event::OnRedoubtLevelChanged, "Level 1"}}) {
    // The value is set before the event because the event carries no level; the label has to read
    // the shared variable.
    level.RuntimeValue = step.level;
    EventManager::TriggerEvent(step.event);
    EXPECT_EQ(label.GetText(), step.shown);
  }
}

}  // namespace
}  // namespace redoubt
