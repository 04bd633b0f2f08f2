#pragma once
// Walks straight at the target and jumps one unit sideways about every three seconds.

#include "battle/attackers/MovementBehaviorData.h"

namespace redoubt {

class DodgeMovementBehaviorData : public MovementBehaviorData {
 public:
  static constexpr float dodgeFrequency = 3.0f;

  using MovementBehaviorData::MovementBehaviorData;

  void SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) override;
  std::unique_ptr<MovementBehaviorData> NewInstance() const override;
  bool ResetInto(MovementBehaviorData& existing) const override;

  float nextDodgeDelay = 3.0f;
  float timeSinceLastDodge = 0.0f;
};

}  // namespace redoubt
