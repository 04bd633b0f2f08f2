#pragma once
// Shoots at the target about every five seconds with three quarters of the attacker's damage,
// and gives its life in a contact hit while touching the target.

#include "battle/attackers/AttackBehaviorData.h"

namespace redoubt {

class BulletData;

class ShootAttackBehaviorData : public AttackBehaviorData {
 public:
  static constexpr float shotFrequency = 5.0f;

  ShootAttackBehaviorData() { attackType = AttackType::Ranged; }

  void Attack(SceneObject& attacker, SceneObject* target, Damage damageData) override;
  std::unique_ptr<AttackBehaviorData> Clone() const override;
  bool CloneInto(AttackBehaviorData& existing) const override;

  BulletData* bulletData = nullptr;
  const SceneObject* bulletTemplate = nullptr;
  float projectileSpeed = 0.0f;
  float nextShotDelay = 5.0f;
  float timeSinceLastShot = 0.0f;
};

}  // namespace redoubt
