#pragma once
// Explodes when a hit is enough to kill it: hurts the Redoubt within its blast (unless the shield
// takes the blast) when the hit had a source, and always leaves an explosion behind.

#include <vector>

#include "battle/attackers/DefenseBehaviorData.h"

namespace redoubt {

class TriggerArea;

class ExplodingDefenseBehaviorData : public DefenseBehaviorData {
 public:
  using DefenseBehaviorData::DefenseBehaviorData;

  double TakeHit(SceneObject* attacker, SceneObject& victim, Damage damageData) override;
  std::unique_ptr<DefenseBehaviorData> Clone() const override;
  bool CloneInto(DefenseBehaviorData& existing) const override;

  const SceneObject* explosionTemplate = nullptr;
  int explosionDamage = 25;
  float explosionRadius = 1.5f;

 private:
  void Explode(SceneObject* attacker, SceneObject& victim, const Damage& damageData);
  std::vector<TriggerArea*> overlaps;  // reused by every explosion of this copy
};

}  // namespace redoubt
