#pragma once
// A defence that takes every hit as it comes.

#include "battle/attackers/DefenseBehaviorData.h"

namespace redoubt {

class SimpleDefenseBehaviorData : public DefenseBehaviorData {
 public:
  using DefenseBehaviorData::DefenseBehaviorData;

  double TakeHit(SceneObject* attacker, SceneObject& target, Damage damageData) override;
  std::unique_ptr<DefenseBehaviorData> Clone() const override;
  bool CloneInto(DefenseBehaviorData& existing) const override;
};

}  // namespace redoubt
