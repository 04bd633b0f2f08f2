#pragma once
// A personal shield that takes the first five hits at 15 % (never below 1); later hits go
// through in full. The shield picture appears on the first hit from a source and flashes on
// every blocked one.

#include "battle/attackers/DefenseBehaviorData.h"

namespace redoubt {

class Animator;

class ShieldDefenseBehaviorData : public DefenseBehaviorData {
 public:
  using DefenseBehaviorData::DefenseBehaviorData;

  double TakeHit(SceneObject* attacker, SceneObject& target, Damage damageData) override;
  std::unique_ptr<DefenseBehaviorData> Clone() const override;
  bool CloneInto(DefenseBehaviorData& existing) const override;
  // Returns the shield picture to its pool.
  void CleanUp() override;

  SceneObject* shield = nullptr;
  int shieldCharges = 5;
  Animator* shieldAnimator = nullptr;
  const SceneObject* shieldTemplate = nullptr;
};

}  // namespace redoubt
