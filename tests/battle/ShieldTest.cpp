/*
 * Checks how a shield absorbs hits, collapses, comes back and regenerates, by driving one
 * controller through simulated time. The fixture owns the charge, maximum, rate and delay, and the
 * controller gets pointers to them, so a test changes a value in place and reads the charge back
 * the same way. Tests start from BuildUp, which runs the shield past its first pause and then sets
 * a known charge.
 */
#include <gtest/gtest.h>

#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

using testing::Hit;
using testing::Recorder;
using State = RedoubtShieldController::ShieldState;

class ShieldTest : public ::testing::Test {
 protected:
  ShieldTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    testing::Start(charge, 10);
    testing::Start(maximum, 20);
    testing::Start(rate, 1.0f);
    testing::Start(delay, 2.0f);
  }

  RedoubtShieldController& Build() {
    SceneObject& object = scene.CreateObject("Shield");
    sprite = &scene.CreateObject("Shield Sprite", &object);
    bar = &scene.CreateObject("Shield Charge Bar", &object);
    RedoubtShieldController::Definition d;
    d.shieldSprite = sprite;
    d.shieldChargeBar = bar;
    d.shieldCapacity = &charge;
    d.maxShieldCapacity = &maximum;
    d.shieldRechargeRate = &rate;
    d.shieldRechargeDelay = &delay;
    return object.AddComponent<RedoubtShieldController>(d);
  }

  // Activation takes the shield down; the after-collapse pause brings it up.
  RedoubtShieldController& BuildUp(int startCharge) {
    RedoubtShieldController& shield = Build();
    // 2.1 seconds is just over the 2 second delay, so the shield is up when the charge is
    // overwritten. Clearing both counters drops whatever had built up by then, so a test's first
    // tick starts from zero.
    testing::RunSeconds(scene, 2.1);
    charge.RuntimeValue = startCharge;
    shield.rechargedShield = 0.0f;
    shield.timeSinceLastRegen = 0.0f;
    return shield;
  }

  Scene scene;
  IntVariable charge{"redoubtShieldCapacity"};
  IntVariable maximum{"redoubtMaxShieldCapacity"};
  FloatVariable rate{"redoubtShieldRechargeRate"};
  FloatVariable delay{"redoubtShieldRechargeDelay"};
  SceneObject* sprite = nullptr;
  SceneObject* bar = nullptr;
};

TEST_F(ShieldTest, AHitSmallerThanTheChargeIsTakenWhole) {
  RedoubtShieldController& shield = BuildUp(10);
  Recorder texts(Event::OnFloatingTextDispatched);
  // Only the whole part of 9.7 counts: the charge goes from 10 to 1, the text reads 9, and nothing
  // is left over for the caller.
  EXPECT_EQ(shield.AbsorbDamage({1.0f, 0.0f}, Hit(9.7)), 0.0);
  EXPECT_EQ(charge.RuntimeValue, 1);
  EXPECT_EQ(shield.shieldState, State::Hit);
  ASSERT_EQ(texts.Count(), 1u);
  EXPECT_EQ(texts.Last().Get<std::string>(1), "9");
  EXPECT_FLOAT_EQ(texts.Last().Get<float>(5), 0.25f);
  // A second hit in the same frame is not absorbed.
  EXPECT_EQ(shield.AbsorbDamage({1.0f, 0.0f}, Hit(0.5)), 0.5);
  EXPECT_EQ(charge.RuntimeValue, 1);
}

TEST_F(ShieldTest, AHitBeyondTheChargeCollapsesTheShieldWhichReturnsWithTheStartingCharge) {
  rate.RuntimeValue = 3.9f;
  RedoubtShieldController& shield = BuildUp(10);
  EXPECT_TRUE(sprite->ActiveSelf());
  // The 0.2 beyond the charge is swallowed too: the hit that collapses the shield returns 0.
  EXPECT_EQ(shield.AbsorbDamage({1.0f, 0.0f}, Hit(10.2)), 0.0);
  EXPECT_EQ(charge.RuntimeValue, 0);
  EXPECT_EQ(shield.shieldState, State::Depleted);
  // While down, hits pass in full.
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(shield.shieldState, State::RechargingAfterDepletion);
  EXPECT_EQ(shield.AbsorbDamage({1.0f, 0.0f}, Hit(4.0)), 4.0);
  shield.FinishShieldRechargingAnimation();
  EXPECT_FALSE(sprite->ActiveSelf());
  EXPECT_FALSE(bar->ActiveSelf());
  testing::RunSeconds(scene, 2.05);
  EXPECT_EQ(shield.shieldState, State::Active);
  // The rate of 3.9 cut to a whole number gives the charge of 3 on return.
  EXPECT_EQ(charge.RuntimeValue, 3);
  EXPECT_TRUE(sprite->ActiveSelf());
}

TEST_F(ShieldTest, HitsMoreOftenThanTheDelayKeepTheShieldFromRegenerating) {
  RedoubtShieldController& shield = BuildUp(15);
  for (int i = 0; i < 10; ++i) {
    // Hits come 0.5 seconds apart, well inside the 2 second delay, so ten of them take 15 down to
    // exactly 5; any regeneration in between would leave more.
    EXPECT_EQ(shield.AbsorbDamage({0.0f, 1.0f}, Hit(1.0)), 0.0);
    testing::RunSeconds(scene, 0.5);
    EXPECT_NE(shield.shieldState, State::Active);
  }
  EXPECT_EQ(charge.RuntimeValue, 5);
}

TEST_F(ShieldTest, ASlowRateCarriesItsFractionFromTickToTick) {
  rate.RuntimeValue = 0.4f;
  BuildUp(5);
  std::vector<int> chargeAfterTick;
  for (int tick = 0; tick < 10; ++tick) {
    testing::RunSeconds(scene, 1.0, 0.25f);
    chargeAfterTick.push_back(charge.RuntimeValue);
  }
  // 0.4, 0.8, 1.2 -> +1 with 0.2 left, 0.6, 1.0 -> +1, 0.4, 0.8, 1.2 -> +1, 0.6, 1.0 -> +1.
  EXPECT_EQ(chargeAfterTick, (std::vector<int>{5, 5, 6, 6, 7, 7, 7, 8, 8, 9}));
}

TEST_F(ShieldTest, AMaximumLoweredBelowTheChargeStopsRegenerationWithoutTakingCharge) {
  BuildUp(15);
  maximum.RuntimeValue = 10;
  testing::RunSeconds(scene, 3.0, 0.25f);
  // Regenerating would read above 15, and clamping to the new maximum would read 10.
  EXPECT_EQ(charge.RuntimeValue, 15);
}

TEST_F(ShieldTest, RegenerationStopsAtTheMaximum) {
  rate.RuntimeValue = 2.5f;
  BuildUp(17);
  testing::RunSeconds(scene, 1.0, 0.25f);
  // 17 + 2.5 gives 19 with 0.5 carried; the next second makes that 3.0, which would reach 22 but
  // stops at 20.
  EXPECT_EQ(charge.RuntimeValue, 19);
  testing::RunSeconds(scene, 1.0, 0.25f);
  EXPECT_EQ(charge.RuntimeValue, 20);
}

}  // namespace
}  // namespace redoubt
