#pragma once
// How an attacker kind attacks. Each attacker plays its own copy (Clone), so timers belong to
// that one attacker; the authored asset is never played.

#include <memory>

#include "battle/combat/Damage.h"
#include "core/DataAsset.h"

namespace redoubt {

class SceneObject;

enum class AttackType : int { Melee = 0, Ranged = 1 };

class AttackBehaviorData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  AttackType GetAttackType() const { return attackType; }

  // Ranged copies are called every frame the attacker is neither paused nor frozen; every copy
  // on contact with the shield or the Redoubt. target may be none.
  virtual void Attack(SceneObject& attacker, SceneObject* target, Damage damageData) = 0;
  virtual std::unique_ptr<AttackBehaviorData> Clone() const = 0;
  // Makes existing what Clone would return, when it is of the same variant (a pooled attacker
  // that meets its kind again allocates nothing); false when it is not.
  virtual bool CloneInto(AttackBehaviorData& existing) const { (void)existing; return false; }
  virtual void CleanUp() {}

  AttackType attackType = AttackType::Melee;
};

}  // namespace redoubt
