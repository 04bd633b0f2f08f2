/*
 * Moves the seeker along a shrinking spiral in polar coordinates about the world origin. The first
 * call takes the start from the seeker and target; later calls advance the stored angle and radius
 * and ignore the target, so each seeker needs its own instance.
 */
#include "battle/attackers/StrafeMovementBehaviorData.h"

#include <cmath>

#include "core/Utilities.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

void StrafeMovementBehaviorData::SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) {
  if (!executeOnce) {
    const Vector2 position = seeker.Position().XY();
    // The radius is measured to the target but the angle about the origin, so the two match the
    // seeker's place when the target stands at the origin.
    radius = target ? Distance(position, target->Position().XY()) : position.Length();
    angle = std::atan2(position.y, position.x);
    angleDelta = Random::Shared().Value() < 0.5f ? 0.1f : -0.1f;
    executeOnce = true;
  }
  const float s = speed * 3.0f;
  // At speed 1 this turns 0.3 radians a second, while the radius shrinks by 0.75.
  angle += s * angleDelta * deltaTime;
  radius -= s * closingSpeed * deltaTime;
  movementDelta = {std::cos(angle) * radius, std::sin(angle) * radius};
  Utilities::LookAt2D(seeker, movementDelta);
  seeker.SetPosition({movementDelta.x, movementDelta.y, 0.0f});
}

std::unique_ptr<MovementBehaviorData> StrafeMovementBehaviorData::NewInstance() const {
  return std::make_unique<StrafeMovementBehaviorData>();
}

bool StrafeMovementBehaviorData::ResetInto(MovementBehaviorData& existing) const {
  auto* copy = dynamic_cast<StrafeMovementBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  copy->angle = 0.0f;
  copy->radius = 5.0f;
  copy->angleDelta = 0.0f;
  copy->closingSpeed = 0.25f;
  copy->executeOnce = false;
  copy->movementDelta = {};
  return true;
}

}  // namespace redoubt
