/*
 * Moves the seeker in a straight line towards the target's current position, keeping no state
 * between calls.
 */
#include "battle/attackers/SimpleMovementBehaviorData.h"

#include "platform/SceneObject.h"

namespace redoubt {

Vector2 DirectionBetween(Vector2 a, Vector2 b) {
  const Vector2 d = b - a;
  const float length = d.Length();
  // Avoids dividing by a length of zero when both points coincide.
  if (length <= 1e-5f) return {};
  return {d.x / length, d.y / length};
}

void SimpleMovementBehaviorData::SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) {
  if (target == nullptr) return;
  // At speed 2 and a frame of 0.5 the step is 1 unit; it is not shortened near the target.
  const Vector2 step = DirectionBetween(seeker.Position().XY(), target->Position().XY()) * (speed * deltaTime);
  const Vector3 position = seeker.Position();
  seeker.SetPosition({position.x + step.x, position.y + step.y, position.z});
}

std::unique_ptr<MovementBehaviorData> SimpleMovementBehaviorData::NewInstance() const {
  return std::make_unique<SimpleMovementBehaviorData>();
}

bool SimpleMovementBehaviorData::ResetInto(MovementBehaviorData& existing) const {
  return dynamic_cast<SimpleMovementBehaviorData*>(&existing) != nullptr;
}

}  // namespace redoubt
