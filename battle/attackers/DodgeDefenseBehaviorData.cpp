/*
 * Passes each hit on at its calculated amount and keeps no state, so CloneInto only has to check
 * that the variant matches.
 */
#include "battle/attackers/DodgeDefenseBehaviorData.h"

namespace redoubt {

double DodgeDefenseBehaviorData::TakeHit(SceneObject*, SceneObject&, Damage damageData) {
  return damageData.Calculate();
}

std::unique_ptr<DefenseBehaviorData> DodgeDefenseBehaviorData::Clone() const {
  return std::make_unique<DodgeDefenseBehaviorData>();
}

bool DodgeDefenseBehaviorData::CloneInto(DefenseBehaviorData& existing) const {
  return dynamic_cast<DodgeDefenseBehaviorData*>(&existing) != nullptr;
}

}  // namespace redoubt
