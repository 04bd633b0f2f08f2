#pragma once
// Takes three quarters of every hit, never less than 1.

#include "battle/attackers/DefenseBehaviorData.h"

namespace redoubt {

class AbsorbDamageBehaviorData : public DefenseBehaviorData {
 public:
  using DefenseBehaviorData::DefenseBehaviorData;

  double TakeHit(SceneObject* attacker, SceneObject& target, Damage damageData) override;
  std::unique_ptr<DefenseBehaviorData> Clone() const override;
  bool CloneInto(DefenseBehaviorData& existing) const override;
};

}  // namespace redoubt
