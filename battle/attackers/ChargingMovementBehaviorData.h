#pragma once
// Walks straight at the target; once a second it may start a two-second charge at three times
// its speed.

#include "battle/attackers/MovementBehaviorData.h"

namespace redoubt {

class ChargingMovementBehaviorData : public MovementBehaviorData {
 public:
  using MovementBehaviorData::MovementBehaviorData;

  void SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) override;
  std::unique_ptr<MovementBehaviorData> NewInstance() const override;
  bool ResetInto(MovementBehaviorData& existing) const override;

  float chargeProbability = 0.2f;
  float chargeSpeed = 3.0f;
  float chargeDuration = 2.0f;
  float elapsedChargeDuration = 0.0f;
  float checkFrequency = 1.0f;
  float elapsedCheckFrequency = 0.0f;
};

}  // namespace redoubt
