/*
 * Runs a ranged attacker that fires on a timer and, on touching its target, spends itself through
 * SuicideHit. Attack must be called once a frame, because it adds that frame's time to its own
 * counter. A call without a target returns at once, so waiting time does not build up then.
 */
#include "battle/attackers/ShootAttackBehaviorData.h"

#include "battle/attackers/SuicideHit.h"
#include "battle/weapons/ProjectileController.h"
#include "core/SimplePool.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {

void ShootAttackBehaviorData::Attack(SceneObject& attacker, SceneObject* target, Damage damageData) {
  if (target == nullptr) return;
  if (IsTouchingTarget(attacker, *target)) {
    SuicideHit(attacker, *target, damageData, KillAnnouncement::AfterRemoval);
    // A shield may leave the attacker in play, and then the shot timer goes on; a removed attacker
    // must not fire.
    if (!attacker.ActiveInHierarchy()) return;
  }
  timeSinceLastShot += attacker.GetScene().GetTime().deltaTime;
  if (timeSinceLastShot < nextShotDelay) return;
  timeSinceLastShot = 0.0f;
  nextShotDelay = Random::Shared().Range(4.5f, 5.5f);
  // Changes only this call's own copy, so the cut never compounds: a damage of 40 gives 30 on each
  // shot.
  damageData.damage *= 0.75;
  if (bulletTemplate == nullptr) return;
  SceneObject* shot = SimplePool::Spawn(Spawnable(*bulletTemplate), attacker.Position(), attacker.Rotation());
  if (shot == nullptr) return;
  // Keeps the pooled shot inactive until its layer, damage and callbacks are replaced, so it does
  // not go live with values from an earlier use.
  shot->SetActive(false);
  shot->SetLayer(attacker.GetScene().Physics().NameToLayer("Enemy"));
  if (auto* projectile = shot->GetComponent<ProjectileController>()) {
    projectile->SetDamage(damageData, projectileSpeed, bulletData);
    projectile->onDestroyDelegate = [](SceneObject&) {};
    projectile->onTargetDestroyedDelegate = [] {};
  }
  shot->SetActive(true);
}

std::unique_ptr<AttackBehaviorData> ShootAttackBehaviorData::Clone() const {
  auto copy = std::make_unique<ShootAttackBehaviorData>();
  CloneInto(*copy);
  return copy;
}

bool ShootAttackBehaviorData::CloneInto(AttackBehaviorData& existing) const {
  auto* copy = dynamic_cast<ShootAttackBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  copy->attackType = attackType;
  copy->bulletData = bulletData;
  copy->bulletTemplate = bulletTemplate;
  copy->projectileSpeed = projectileSpeed;
  // Timers start afresh instead of being copied, so a reused instance waits a full five seconds.
  copy->nextShotDelay = 5.0f;
  copy->timeSinceLastShot = 0.0f;
  return true;
}

}  // namespace redoubt
