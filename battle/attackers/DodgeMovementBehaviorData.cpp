/*
 * Walks an attacker at its target and, when a timer runs out, moves it one unit to the left or
 * right of its path. The timer and the next delay belong to the instance, and ResetInto restores
 * both for reuse.
 */
#include "battle/attackers/DodgeMovementBehaviorData.h"

#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "core/Utilities.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

void DodgeMovementBehaviorData::SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) {
  // Without a target the dodge timer stands still too.
  if (target == nullptr) return;
  const Vector2 toTarget = target->Position().XY() - seeker.Position().XY();
  const Vector2 step = DirectionBetween(seeker.Position().XY(), target->Position().XY()) * (speed * deltaTime);
  Vector3 position = seeker.Position();
  seeker.SetPosition({position.x + step.x, position.y + step.y, position.z});
  timeSinceLastDodge += deltaTime;
  if (timeSinceLastDodge < nextDodgeDelay) return;
  timeSinceLastDodge = 0.0f;
  // A new random delay each time lets attackers that began together drift out of step.
  nextDodgeDelay = Random::Shared().Range(2.5f, 3.5f);
  const Vector2 unit = DirectionBetween({}, toTarget);
  // A quarter turn either way: (-y, x) is +90 degrees.
  const bool left = Random::Shared().Value() < 0.5f;
  // With the target along (1, 0), left is (0, 1) and right is (0, -1). The jump ignores speed and
  // frame time.
  const Vector2 sideways = left ? Vector2{-unit.y, unit.x} : Vector2{unit.y, -unit.x};
  // Read again because the walking step has already moved the seeker; the older value would undo
  // that step.
  position = seeker.Position();
  seeker.SetPosition({position.x + sideways.x, position.y + sideways.y, position.z});
  Utilities::LookAt2D(seeker, target->Position().XY());
}

std::unique_ptr<MovementBehaviorData> DodgeMovementBehaviorData::NewInstance() const {
  return std::make_unique<DodgeMovementBehaviorData>();
}

bool DodgeMovementBehaviorData::ResetInto(MovementBehaviorData& existing) const {
  auto* copy = dynamic_cast<DodgeMovementBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  copy->nextDodgeDelay = 3.0f;
  copy->timeSinceLastDodge = 0.0f;
  return true;
}

}  // namespace redoubt
