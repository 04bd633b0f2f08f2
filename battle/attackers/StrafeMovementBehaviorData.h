#pragma once
// Spirals in around the battlefield centre, where the Redoubt stands, turning one way or the
// other at random and closing in slowly.

#include "battle/attackers/MovementBehaviorData.h"
#include "platform/Vector.h"

namespace redoubt {

class StrafeMovementBehaviorData : public MovementBehaviorData {
 public:
  using MovementBehaviorData::MovementBehaviorData;

  void SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) override;
  std::unique_ptr<MovementBehaviorData> NewInstance() const override;
  bool ResetInto(MovementBehaviorData& existing) const override;

  float angle = 0.0f;  // radians
  float radius = 5.0f;
  float angleDelta = 0.0f;
  float closingSpeed = 0.25f;
  bool executeOnce = false;
  Vector2 movementDelta{};
};

}  // namespace redoubt
