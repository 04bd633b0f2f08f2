/*
 * Scales a calculated hit and, having no state of its own, counts an existing object of its type
 * as a finished copy.
 */
#include "battle/attackers/AbsorbDamageBehaviorData.h"

namespace redoubt {

double AbsorbDamageBehaviorData::TakeHit(SceneObject*, SceneObject&, Damage damageData) {
  const double x = damageData.Calculate() * 0.75;
  // A hit of 8 becomes 6; a hit of 1 would be 0.75 and is raised to 1.
  return x < 1.0 ? 1.0 : x;
}

std::unique_ptr<DefenseBehaviorData> AbsorbDamageBehaviorData::Clone() const {
  return std::make_unique<AbsorbDamageBehaviorData>();
}

bool AbsorbDamageBehaviorData::CloneInto(DefenseBehaviorData& existing) const {
  return dynamic_cast<AbsorbDamageBehaviorData*>(&existing) != nullptr;
}

}  // namespace redoubt
