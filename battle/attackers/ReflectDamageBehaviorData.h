#pragma once
// Sends one shot in ten back the way it came (roughly) and takes nothing from it; area damage
// without a source does not hurt it at all.

#include <string_view>

#include "battle/attackers/DefenseBehaviorData.h"

namespace redoubt {

class ReflectDamageBehaviorData : public DefenseBehaviorData {
 public:
  static constexpr float chanceToReflect = 0.1f;
  static constexpr float reflectAngleRange = 45.0f;
  static constexpr std::string_view enemyLayerName = "Enemy";

  using DefenseBehaviorData::DefenseBehaviorData;

  double TakeHit(SceneObject* attacker, SceneObject& victim, Damage damageData) override;
  std::unique_ptr<DefenseBehaviorData> Clone() const override;
  bool CloneInto(DefenseBehaviorData& existing) const override;

  const SceneObject* bulletTemplate = nullptr;
};

}  // namespace redoubt
