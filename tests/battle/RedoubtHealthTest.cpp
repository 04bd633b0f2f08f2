/*
 * Checks how the Redoubt's health falls, repairs, resets and is shown. Most tests set the shared
 * variables first, build a rig over them, then drive it with hits, bus events or scene frames and
 * read the results back from the same variables or from recorded payloads. The status line test
 * builds no rig and raises the events by hand. Expected numbers build on the starting values in
 * RedoubtValues, such as health and maximum of 100 and no defence.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/redoubt/RedoubtStatusTextController.h"
#include "battle/weapons/TurretVisualsController.h"
#include "platform/Clock.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureUnlockData.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

using testing::Hit;
using testing::Recorder;
using testing::RedoubtRig;
using testing::RedoubtValues;

class RedoubtHealthTest : public ::testing::Test {
 protected:
  // The bus has to exist before a test body builds a Recorder or a rig, because a Recorder starts
  // listening in its constructor.
  RedoubtHealthTest() { scene.CreateObject("Event Manager").AddComponent<EventManager>(); }

  Scene scene;
  RedoubtValues values;
};

TEST_F(RedoubtHealthTest, DefenceAboveTheHitLeavesNothingAndTheTextStillShowsZero) {
  values.defense.RuntimeValue = 5;
  RedoubtRig redoubt(scene, values);
  Recorder texts(Event::OnFloatingTextDispatched);
  // Defence 5 against a hit of 3 gives a loss of 0, not a gain of 2. The return value tells
  // whether the Redoubt is destroyed, so it is false here.
  EXPECT_FALSE(redoubt.controller->TakeDamage(nullptr, Hit(3.0), {}));
  EXPECT_EQ(values.health.RuntimeValue, 100);
  ASSERT_EQ(texts.Count(), 1u);
  EXPECT_EQ(texts.Last().Get<std::string>(1), "0");
  EXPECT_EQ(texts.Last().Get<FloatingTextType>(4), FloatingTextType::Damage);
  EXPECT_FLOAT_EQ(texts.Last().Get<float>(5), 0.1f);
}

TEST_F(RedoubtHealthTest, TheFallingHitAnnouncesNegativeHealthAndLaterHitsChangeNothing) {
  values.health.RuntimeValue = 10;
  RedoubtRig redoubt(scene, values);
  Recorder health(Event::OnRedoubtHealthChanged);
  EXPECT_TRUE(redoubt.controller->TakeDamage(nullptr, Hit(15.0), {}));
  ASSERT_EQ(health.Count(), 1u);
  // Health is not clamped at zero: 10 - 15 is announced as -5, next to the maximum of 100.
  EXPECT_EQ(health.Last().Get<std::int32_t>(0), -5);
  EXPECT_EQ(health.Last().Get<std::int32_t>(1), 100);
  // The animator needs a frame to act on the trigger before its state can be checked.
  scene.RunFrame(0.05f);
  EXPECT_TRUE(redoubt.animator->IsInState("Destruct"));

  // A hit on a destroyed Redoubt still returns true, but it neither lowers health further nor
  // raises another event.
  EXPECT_TRUE(redoubt.controller->TakeDamage(nullptr, Hit(15.0), {}));
  EXPECT_EQ(values.health.RuntimeValue, -5);
  EXPECT_EQ(health.Count(), 1u);
}

TEST_F(RedoubtHealthTest, TheEndOfTheFallResetsTheRunToFullHealthAndTheInitialLevel) {
  values.health.RuntimeValue = 10;
  values.fromLevels.RuntimeValue = 30;
  values.fromUpgrades.RuntimeValue = 20;
  values.level.RuntimeValue = 7;
  values.experience.RuntimeValue = 55.0;
  RedoubtRig redoubt(scene, values);
  Recorder resets(Event::OnResetGame);
  redoubt.controller->TakeDamage(nullptr, Hit(50.0), {});
  // The rig's Destruct clip lasts one second. Half a second in, the fall is still running and
  // nothing has reset; the further second below carries it past the end.
  testing::RunSeconds(scene, 0.5);
  EXPECT_EQ(resets.Count(), 0u);
  EXPECT_TRUE(redoubt.controller->IsDestroyed());
  testing::RunSeconds(scene, 1.0);
  EXPECT_EQ(resets.Count(), 1u);
  EXPECT_FALSE(redoubt.controller->IsDestroyed());
  // The level bonus is gone; the upgrades stay.
  EXPECT_EQ(values.fromLevels.RuntimeValue, 0);
  // The base of 100 plus 20 from upgrades, without the 30 that levels had added.
  EXPECT_EQ(values.health.RuntimeValue, 120);
  EXPECT_EQ(values.level.RuntimeValue, 1);
  EXPECT_EQ(values.experience.RuntimeValue, 0.0);
  // The reset has already happened, but the animator shows Idle only after another frame.
  scene.RunFrame(0.05f);
  EXPECT_TRUE(redoubt.animator->IsInState("Idle"));
}

TEST_F(RedoubtHealthTest, RepairCarriesTheFractionFromStepToStep) {
  struct Case {
    float autoRepair;
    std::vector<int> healthAfterEachSecond;
  };
  for (const Case& c : {Case{0.5f, {50, 51, 51, 52}}, Case{2.5f, {52, 55, 57, 60}}}) {
    SCOPED_TRACE(c.autoRepair);
    // Each case gets its own scene and values, so no leftover fraction or health passes from one
    // rate to the next.
    Scene field;
    field.CreateObject("Event Manager").AddComponent<EventManager>();
    RedoubtValues v;
    v.health.RuntimeValue = 50;
    v.autoRepair.RuntimeValue = c.autoRepair;
    RedoubtRig redoubt(field, v);
    for (int expected : c.healthAfterEachSecond) {
      // Four frames of 0.25 make exactly one second in binary floating point, so rounding cannot
      // push a repair into the next second.
      for (int frame = 0; frame < 4; ++frame) field.RunFrame(0.25f);
      EXPECT_EQ(v.health.RuntimeValue, expected);
    }
  }
}

TEST_F(RedoubtHealthTest, PauseAndDestructionStopRepair) {
  values.health.RuntimeValue = 50;
  values.autoRepair.RuntimeValue = 5.0f;
  RedoubtRig redoubt(scene, values);
  EventManager::TriggerEvent(Event::OnGamePaused);
  // Three seconds at 5 per second would bring 15 points. Health stays at 50, and the single second
  // after resuming adds only 5, so paused time is not made up later.
  testing::RunSeconds(scene, 3.0, 0.25f);
  EXPECT_EQ(values.health.RuntimeValue, 50);
  EventManager::TriggerEvent(Event::OnGameResumed);
  testing::RunSeconds(scene, 1.0, 0.25f);
  EXPECT_EQ(values.health.RuntimeValue, 55);
}

TEST_F(RedoubtHealthTest, RepairWhileAwayRoundsTheSecondsAndStopsAtTheMaximum) {
  FakeClock clock{DateTime::FromLocal({2026, 3, 1, 12, 0, 0, 0}, 0)};
  values.health.RuntimeValue = 90;
  values.autoRepair.RuntimeValue = 0.5f;
  RedoubtRig redoubt(scene, values, &clock);
  Recorder stats(Event::OnStatChanged);
  // 3600.004 seconds round to 3600, which at 0.5 per second is worth 1800 points. Only 10 are
  // missing, so health stops at 100.
  const DateTime lastPlayed = clock.Now() + Duration(-3600.004);
  EventManager::TriggerEvent(Event::OnOfflineProgressLoaded, EventParam(std::vector<EventValue>{lastPlayed, std::int32_t{5}}));
  EXPECT_EQ(values.health.RuntimeValue, 100);
  ASSERT_EQ(stats.Count(), 1u);
  EXPECT_EQ(stats.Last().Get<std::string>(0), "Redoubt Condition Repaired");
  // The statistic records the 10 points really repaired, not the 1800 the absence could have paid
  // for.
  EXPECT_EQ(stats.Last().Get<double>(1), 10.0);
  EXPECT_EQ(stats.Last().Get<StatOperation>(2), StatOperation::Add);

  // Full health: nothing to repair, nothing recorded.
  EventManager::TriggerEvent(Event::OnOfflineProgressLoaded, EventParam(std::vector<EventValue>{lastPlayed, std::int32_t{5}}));
  EXPECT_EQ(stats.Count(), 1u);
}

TEST_F(RedoubtHealthTest, SumsAndHitsBeyondTheIntRangeStayInsideIt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  FakeClock clock{DateTime::FromLocal({2026, 3, 1, 12, 0, 0, 0}, 0)};
  // The base and the two bonuses add up to 1990 more than an int can hold, so the sum has to be
  // capped at the largest int.
  values.maxHealth.RuntimeValue = kMax - 10;
  values.fromUpgrades.RuntimeValue = 1000;
  values.fromLevels.RuntimeValue = 1000;
  values.health.RuntimeValue = 5;
  values.autoRepair.RuntimeValue = 1e9f;
  RedoubtRig redoubt(scene, values, &clock);
  EXPECT_EQ(redoubt.health->MaxHealth(), kMax);

  // A year away at a huge repair rate repairs exactly what is missing.
  EventManager::TriggerEvent(Event::OnOfflineProgressLoaded,
                             EventParam(std::vector<EventValue>{clock.Now() + Duration(-3.15e7), std::int32_t{0}}));
  EXPECT_EQ(values.health.RuntimeValue, kMax);

  // A hit beyond the int range destroys instead of wrapping round.
  EXPECT_TRUE(redoubt.controller->TakeDamage(nullptr, Hit(1e12), {}));
  // Only the sign is checked, because the exact value stored after such a hit is not part of the
  // rule.
  EXPECT_LE(values.health.RuntimeValue, 0);
}

TEST_F(RedoubtHealthTest, DamageLooksFollowTheSinglePrecisionRatio) {
  RedoubtRig redoubt(scene, values);
  SceneObject& turret = scene.CreateObject("Turret");
  // The turret looks get no pointer to the rig, so they have to follow the health change made
  // through the health behavior below.
  auto& looks = turret.AddComponent<TurretVisualsController>(TurretVisualsController::Definition{});
  struct Case {
    int health;
    const char* overlay;
    bool turretDamaged;
  };
  // The cases sit on both sides of each change: 32 and 33, then 65 and 66, out of 100. At 33 and
  // 66 the ratio lies right at the switch, where a different precision could tip it to the other
  // look.
  for (const Case& c : {Case{32, "Redoubt Damage 2", true}, Case{33, "Redoubt Damage 1", true},
                        Case{65, "Redoubt Damage 1", true}, Case{66, "", false}, Case{100, "", false}}) {
    SCOPED_TRACE(c.health);
    redoubt.health->Health(c.health);
    EXPECT_EQ(redoubt.visuals->baseDamageSprite.sprite.name, c.overlay);
    EXPECT_EQ(looks.headDamageSprite.sprite.name.empty(), !c.turretDamaged);
  }
}

TEST_F(RedoubtHealthTest, StatusLineShowsHealthRepairAndAnUnlockedShield) {
  FloatVariable repair{"redoubtAutoRepair"};
  testing::Start(repair, 1.5f);
  IntVariable charge{"charge"};
  testing::Start(charge, 7);
  IntVariable maxCharge{"maxCharge"};
  testing::Start(maxCharge, 20);
  FeatureUnlockData shieldFeature{"redoubtShieldFeature"};
  SceneObject& line = scene.CreateObject("Redoubt Status");
  Text& text = line.AddComponent<Text>();
  auto& status = line.AddComponent<RedoubtStatusTextController>(
      RedoubtStatusTextController::Definition{&text, &repair, &shieldFeature, &charge, &maxCharge});
  (void)status;
  // Stands in for the health behavior: the line takes current and maximum health from this
  // payload, in that order.
  const auto announce = [](int health, int maximum) {
    EventManager::TriggerEvent(Event::OnRedoubtHealthChanged,
                               EventParam(std::vector<EventValue>{std::int32_t{health}, std::int32_t{maximum}}));
  };
  announce(80, 100);
  EXPECT_EQ(text.GetText(), "Redoubt 80/100 HP (+1.5 HP/s)");
  repair.RuntimeValue = 0.0f;
  // A maximum health event alone does not rewrite the line, so the old repair rate stays until the
  // next health event. That one then leaves out a rate of zero.
  EventManager::TriggerEvent(Event::OnRedoubtMaxHealthChanged);
  EXPECT_EQ(text.GetText(), "Redoubt 80/100 HP (+1.5 HP/s)");
  announce(80, 100);
  EXPECT_EQ(text.GetText(), "Redoubt 80/100 HP");
  shieldFeature.Unlock();
  // The shield part needs the feature unlocked and appears with this charge event; the payload
  // matches the two charge variables.
  EventManager::TriggerEvent(Event::OnRedoubtShieldChargeChanged,
                             EventParam(std::vector<EventValue>{std::int32_t{7}, std::int32_t{20}}));
  EXPECT_EQ(text.GetText(), "Redoubt 80/100 HP, 7/20 SP");
}

}  // namespace
}  // namespace redoubt
