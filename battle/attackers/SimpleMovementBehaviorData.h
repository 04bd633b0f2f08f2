#pragma once
// Walks straight at the target.

#include "battle/attackers/MovementBehaviorData.h"
#include "platform/Vector.h"

namespace redoubt {

class SimpleMovementBehaviorData : public MovementBehaviorData {
 public:
  using MovementBehaviorData::MovementBehaviorData;

  void SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) override;
  std::unique_ptr<MovementBehaviorData> NewInstance() const override;
  bool ResetInto(MovementBehaviorData& existing) const override;
};

// The unit vector from a to b, or zero when they are no further apart than 1e-5.
Vector2 DirectionBetween(Vector2 a, Vector2 b);

}  // namespace redoubt
