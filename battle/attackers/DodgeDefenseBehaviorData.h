#pragma once
// A defence that takes every delivered hit in full; the dodging happens before delivery: a
// friendly shot misses an attacker of such a kind half of the time.

#include "battle/attackers/DefenseBehaviorData.h"

namespace redoubt {

class DodgeDefenseBehaviorData : public DefenseBehaviorData {
 public:
  using DefenseBehaviorData::DefenseBehaviorData;

  double TakeHit(SceneObject* attacker, SceneObject& target, Damage damageData) override;
  std::unique_ptr<DefenseBehaviorData> Clone() const override;
  bool CloneInto(DefenseBehaviorData& existing) const override;
};

}  // namespace redoubt
