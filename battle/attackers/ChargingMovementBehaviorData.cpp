/*
 * Moves an attacker straight at its target and speeds it up for a while at random. One timer
 * counts up to the next roll and the other counts the charge down. Both live in the instance and
 * advance on each SeekTarget call, so attackers must not share one.
 */
#include "battle/attackers/ChargingMovementBehaviorData.h"

#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

void ChargingMovementBehaviorData::SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) {
  elapsedCheckFrequency += deltaTime;
  // The timer restarts from zero, so one long frame gives a single roll. Success during a charge
  // refills its duration rather than adding to it.
  if (elapsedCheckFrequency >= checkFrequency) {
    if (Random::Shared().Value() < chargeProbability) elapsedChargeDuration = chargeDuration;
    elapsedCheckFrequency = 0.0f;
  }
  float pace = speed;
  if (elapsedChargeDuration > 0.0f) {
    elapsedChargeDuration -= deltaTime;
    pace = chargeSpeed * speed;
  }
  // Both timers have already advanced by here, so a charge also runs down without a target.
  if (target == nullptr) return;
  const Vector2 step = DirectionBetween(seeker.Position().XY(), target->Position().XY()) * (pace * deltaTime);
  const Vector3 position = seeker.Position();
  seeker.SetPosition({position.x + step.x, position.y + step.y, position.z});
}

std::unique_ptr<MovementBehaviorData> ChargingMovementBehaviorData::NewInstance() const {
  return std::make_unique<ChargingMovementBehaviorData>();
}

bool ChargingMovementBehaviorData::ResetInto(MovementBehaviorData& existing) const {
  auto* copy = dynamic_cast<ChargingMovementBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  // These values must match the header's initialisers, which NewInstance relies on.
  copy->chargeProbability = 0.2f;
  copy->chargeSpeed = 3.0f;
  copy->chargeDuration = 2.0f;
  copy->elapsedChargeDuration = 0.0f;
  copy->checkFrequency = 1.0f;
  copy->elapsedCheckFrequency = 0.0f;
  return true;
}

}  // namespace redoubt
