#pragma once
// Lays an egg about every ten seconds (the first after 7.5), unless the attacker itself hatched
// from one, and gives its life in a contact hit while touching the target.

#include <string_view>

#include "battle/attackers/AttackBehaviorData.h"

namespace redoubt {

class SpawnEggAttackBehaviorData : public AttackBehaviorData {
 public:
  static constexpr std::string_view hatchedAttackerName = "Hatched Attacker";
  static constexpr float spawnFrequency = 10.0f;

  SpawnEggAttackBehaviorData() { attackType = AttackType::Ranged; }

  void Attack(SceneObject& attacker, SceneObject* target, Damage damageData) override;
  std::unique_ptr<AttackBehaviorData> Clone() const override;
  bool CloneInto(AttackBehaviorData& existing) const override;

  const SceneObject* eggTemplate = nullptr;
  float nextSpawnDelay = 7.5f;
  float timeSinceLastSpawn = 0.0f;
};

}  // namespace redoubt
