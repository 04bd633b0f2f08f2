#pragma once
// How an attacker kind takes hits: turns a received damage record into the final amount.
// Each attacker plays its own copy (Clone).

#include <memory>

#include "battle/combat/Damage.h"
#include "core/DataAsset.h"

namespace redoubt {

class SceneObject;

class DefenseBehaviorData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  // attacker: the hit's source (none for area damage); target: the attacker being hit.
  virtual double TakeHit(SceneObject* attacker, SceneObject& target, Damage damageData) = 0;
  virtual std::unique_ptr<DefenseBehaviorData> Clone() const = 0;
  // Makes existing what Clone would return, when it is of the same variant (a pooled attacker
  // that meets its kind again allocates nothing); false when it is not.
  virtual bool CloneInto(DefenseBehaviorData& existing) const { (void)existing; return false; }
  // Called on death and on despawn.
  virtual void CleanUp() {}
};

}  // namespace redoubt
