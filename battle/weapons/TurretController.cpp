/*
 * Builds and tracks a turret's shots. SpawnShot takes one from the pool, arms it with a freshly
 * rolled damage record and the speed its caller passes, then hooks up the delegates. The
 * projectiles list holds handles to the live shots: a shot that ends by itself is removed through
 * its delegate, while DespawnProjectiles clears them all at once.
 */
#include "battle/weapons/TurretController.h"

#include <algorithm>

#include "battle/combat/SoundData.h"
#include "battle/weapons/ProjectileController.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "platform/PhysicsLayers.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {

namespace {

float Read(const FloatVariable* variable) { return variable ? variable->RuntimeValue : 0.0f; }

// A locked or unset gate fails without drawing a number. A chance of 25 passes on rolls up to and
// including 25.
bool Rolls(const FeatureUnlockData* unlock, const FloatVariable* chance) {
  return unlock && unlock->unlocked && Random::Shared().Range(0.0f, 100.0f) <= Read(chance);
}

}  // namespace

float FirstUpgradeFloat(const UpgradeData* upgrade) {
  if (!upgrade || upgrade->Upgrades().empty()) return 0.0f;
  // Only the first entry counts; one that is not a float yields 0, which means no bonus in the
  // speed totals.
  const auto* value = dynamic_cast<const FloatVariable*>(upgrade->Upgrades().front().UpgradableValue());
  return value ? value->RuntimeValue : 0.0f;
}

TurretController::TurretController(const Definition& d)
    : bulletData(d.bulletData),
      bulletTemplate(d.bulletTemplate),
      damage(d.damage),
      prestigeDamage(d.prestigeDamage),
      prestigeAttackSpeed(d.prestigeAttackSpeed),
      prestigeProjectileSpeed(d.prestigeProjectileSpeed),
      attackSpeed(d.attackSpeed),
      attackRange(d.attackRange),
      targetingRange(d.targetingRange),
      projectileSpeed(d.projectileSpeed),
      criticalHitChanceUnlock(d.criticalHitChanceUnlock),
      criticalHitChance(d.criticalHitChance),
      criticalHitDamage(d.criticalHitDamage),
      slowingHitChanceUnlock(d.slowingHitChanceUnlock),
      slowingHitChance(d.slowingHitChance),
      slowingHitPower(d.slowingHitPower),
      piercingShotChanceUnlock(d.piercingShotChanceUnlock),
      piercingShotChance(d.piercingShotChance),
      piercingShotPower(d.piercingShotPower),
      explodingShotChanceUnlock(d.explodingShotChanceUnlock),
      explodingShotChance(d.explodingShotChance),
      explodingShotPower(d.explodingShotPower),
      shotSoundData(d.shotSoundData) {}

void TurretController::OnCreated() { projectiles.reserve(32); }

Damage TurretController::GetTotalDamage() const {
  Damage shot;
  shot.damage = static_cast<double>(damage ? damage->RuntimeValue : 0);
  // Points at the upgrade's own entry, so that entry has to stay in place for as long as the
  // record is used.
  shot.damageUpgrade = prestigeDamage && !prestigeDamage->Upgrades().empty() ? &prestigeDamage->Upgrades().front() : nullptr;
  shot.damageType = DamageType::Regular;
  if (Rolls(criticalHitChanceUnlock, criticalHitChance)) {
    shot.critical = true;
    shot.criticalDamage = Read(criticalHitDamage);
  }
  if (Rolls(slowingHitChanceUnlock, slowingHitChance)) {
    shot.damageType = DamageType::Slowing;
    shot.slowingPower = Read(slowingHitPower);
  }
  // Each extra rolls on its own and the later type wins: exploding over piercing over slowing. A
  // critical hit is separate from the type and combines with any of them.
  if (Rolls(piercingShotChanceUnlock, piercingShotChance)) shot.damageType = DamageType::Piercing;
  if (Rolls(explodingShotChanceUnlock, explodingShotChance)) shot.damageType = DamageType::Exploding;
  return shot;
}

float TurretController::GetTotalAttackSpeed() const {
  const float speed = Read(attackSpeed);
  if (!prestigeAttackSpeed) return speed;
  // The bonus is a percentage: a speed of 2 with an upgrade value of 25 gives 2.5.
  return speed + speed * FirstUpgradeFloat(prestigeAttackSpeed) / 100.0f;
}

float TurretController::GetTotalProjectileSpeed() const {
  const float speed = Read(projectileSpeed);
  if (!prestigeProjectileSpeed) return speed;
  return speed + speed * FirstUpgradeFloat(prestigeProjectileSpeed) / 100.0f;
}

void TurretController::RemoveProjectile(SceneObject& projectile) {
  const ObjectHandle handle = projectile.Handle();
  const auto found = std::find(projectiles.begin(), projectiles.end(), handle);
  if (found != projectiles.end()) projectiles.erase(found);
}

void TurretController::DespawnProjectiles() {
  for (const ObjectHandle& handle : projectiles) {
    // Goes straight to the pool without calling onDestroyDelegate, which would erase from this
    // list during the loop. Handles that no longer resolve are skipped.
    if (SceneObject* shot = handle.Get()) SimplePool::Despawn(*shot);
  }
  projectiles.clear();
}

SceneObject* TurretController::SpawnShot(SceneObject* muzzle, float shotSpeed, bool notifyTargetDestroyed) {
  if (!bulletTemplate) return nullptr;
  if (shotSoundData) shotSoundData->Play();
  const Vector3 at = muzzle ? muzzle->Position() : Object().Position();
  SceneObject* shot = SimplePool::Spawn(*bulletTemplate, at, Object().Rotation());
  if (!shot) return nullptr;
  // Set before arming, because SetDamage may replace it with the layer of the chosen bullet look.
  shot->SetLayer(PhysicsLayers::Friendly);
  if (auto* projectile = shot->GetComponent<ProjectileController>()) {
    projectile->SetDamage(GetTotalDamage(), shotSpeed, bulletData);
    // Must follow the spawn, since enabling the shot clears both delegates. They hold a plain
    // pointer to this turret, so it has to outlive its flying shots or despawn them first.
    projectile->onDestroyDelegate = [this](SceneObject& gone) { RemoveProjectile(gone); };
    if (notifyTargetDestroyed) projectile->onTargetDestroyedDelegate = [this] { OnTargetDestroyed(); };
  }
  projectiles.push_back(shot->Handle());
  return shot;
}

}  // namespace redoubt
