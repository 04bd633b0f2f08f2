// How attackers close in: straight, dodging sideways, charging or spiralling.

#include <cmath>

#include "battle/attackers/ChargingMovementBehaviorData.h"
#include "battle/attackers/DodgeMovementBehaviorData.h"
#include "battle/attackers/StrafeMovementBehaviorData.h"
#include "core/FloatVariable.h"
#include "tests/battle/AttackerFixture.h"

namespace redoubt::testing {
namespace {

TEST_F(AttackerFixture, DodgerJumpsOneUnitSidewaysAfterThreeSecondsAndFacesTheTargetAgain) {
  DodgeMovementBehaviorData dodging;
  kind.movementBehavior = &dodging;
  AttackerController& attacker = Spawn(kind, {0, 9, 0}, 100, 10, 1.0f);
  // Ends at frame 177, three frames short of the jump; the 6 frames after it bring the total to
  // 3.05 seconds, which the y check subtracts from 9.
  RunSeconds(2.95f);
  EXPECT_NEAR(attacker.Object().Position().x, 0.0f, 1e-4f);
  RunSeconds(0.1f);
  // Either side will do, as the test does not fix which way the jump goes.
  EXPECT_NEAR(std::fabs(attacker.Object().Position().x), 1.0f, 0.01f);
  EXPECT_NEAR(attacker.Object().Position().y, 9.0f - 3.05f, 0.02f);
  const Vector3 at = attacker.Object().Position();
  // The expected angle runs from the attacker to the Redoubt at the origin, in degrees: from (1,
  // 5.95) it is about -99.5.
  EXPECT_NEAR(attacker.Object().Rotation(), std::atan2(-at.y, -at.x) * 57.29578f, 0.01f);
}

TEST_F(AttackerFixture, StrafingAttackerSpiralsInAroundTheCentre) {
  StrafeMovementBehaviorData strafing;
  kind.movementBehavior = &strafing;
  AttackerController& attacker = Spawn(kind, {8, 0, 0}, 100, 10, 1.0f);
  RunSeconds(2.0f);
  const Vector3 at = attacker.Object().Position();
  // speed 1: three units of pace, a quarter of it closing in, a tenth of a radian a second.
  EXPECT_NEAR(at.Length(), 8.0f - 3.0f * 0.25f * 2.0f, 0.02f);
  // About 0.6 radians, in either direction; the distance has shrunk from 8 to 6.5 by then.
  EXPECT_NEAR(std::fabs(std::atan2(at.y, at.x)), 3.0f * 0.1f * 2.0f, 0.01f);
}

TEST_F(AttackerFixture, MovementCopiesKeepTheirVariantsDefaultsNotTheAuthoredSettings) {
  ChargingMovementBehaviorData charging;
  charging.chargeProbability = 1.0f;
  charging.chargeSpeed = 50.0f;
  auto fresh = charging.NewInstance();
  auto& copy = static_cast<ChargingMovementBehaviorData&>(*fresh);
  EXPECT_FLOAT_EQ(copy.chargeProbability, 0.2f);
  EXPECT_FLOAT_EQ(copy.chargeSpeed, 3.0f);
  copy.elapsedChargeDuration = 1.0f;
  // ResetInto renews a used copy instead of making another. Its result tells whether the copy was
  // of the same variant, which is why the dodging behaviour below returns false for a charging
  // copy.
  EXPECT_TRUE(charging.ResetInto(copy));
  EXPECT_FLOAT_EQ(copy.elapsedChargeDuration, 0.0f);
  DodgeMovementBehaviorData dodging;
  EXPECT_FALSE(dodging.ResetInto(copy));
}

TEST_F(AttackerFixture, AChargeCoversThreeTimesTheGroundForTwoSeconds) {
  ChargingMovementBehaviorData charging;
  SceneObject& seeker = scene.CreateObject("Seeker");
  seeker.SetPosition({20, 0, 0});
  // Puts the seeker at the start of a charge, so one second at speed 1 covers 3 units, from 20 to
  // 17; a probability of 0 keeps chance out of it.
  charging.elapsedChargeDuration = 2.0f;
  charging.chargeProbability = 0.0f;
  for (int i = 0; i < 60; ++i) charging.SeekTarget(seeker, redoubtObject, 1.0f, 1.0f / 60.0f);
  EXPECT_NEAR(seeker.Position().x, 17.0f, 1e-3f);
}

TEST_F(AttackerFixture, PausedAndFrozenAttackersStandStill) {
  AttackerController& attacker = Spawn(kind, {9, 0, 0}, 100, 10, 1.0f);
  EventManager::TriggerEvent(Event::OnGamePaused);
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(attacker.Object().Position().x, 9.0f);
  EventManager::TriggerEvent(Event::OnGameResumed);
  FloatVariable freezing{"freezingDuration"};
  freezing.RuntimeValue = 1.0f;
  attacker.freezingDuration = &freezing;
  attacker.TakeDamage(nullptr, Hit(1, DamageType::Freezing), {});
  RunSeconds(0.9f);
  EXPECT_FLOAT_EQ(attacker.Object().Position().x, 9.0f);
  // Of these 1.1 seconds about 0.1 is still frozen, leaving about one unit of walking, enough to
  // pass 0.9.
  RunSeconds(1.1f);
  EXPECT_LT(attacker.Object().Position().x, 9.0f - 0.9f);
}

}  // namespace
}  // namespace redoubt::testing
