/*
 * Lets each hit through at the amount Damage::Calculate gives, with no state of its own.
 */
#include "battle/attackers/SimpleDefenseBehaviorData.h"

namespace redoubt {

double SimpleDefenseBehaviorData::TakeHit(SceneObject*, SceneObject&, Damage damageData) {
  return damageData.Calculate();
}

std::unique_ptr<DefenseBehaviorData> SimpleDefenseBehaviorData::Clone() const {
  return std::make_unique<SimpleDefenseBehaviorData>();
}

// Copies nothing; false tells the caller that existing is of another type.
bool SimpleDefenseBehaviorData::CloneInto(DefenseBehaviorData& existing) const {
  return dynamic_cast<SimpleDefenseBehaviorData*>(&existing) != nullptr;
}

}  // namespace redoubt
