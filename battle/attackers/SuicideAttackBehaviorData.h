#pragma once
// Throws itself at the shield or the Redoubt on contact. Its copies are always melee, so it
// attacks only on contact.

#include "battle/attackers/AttackBehaviorData.h"

namespace redoubt {

class SuicideAttackBehaviorData : public AttackBehaviorData {
 public:
  using AttackBehaviorData::AttackBehaviorData;

  void Attack(SceneObject& attacker, SceneObject* target, Damage damageData) override;
  std::unique_ptr<AttackBehaviorData> Clone() const override;
  bool CloneInto(AttackBehaviorData& existing) const override;
};

}  // namespace redoubt
