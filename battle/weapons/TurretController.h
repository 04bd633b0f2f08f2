#pragma once
// What every turret shares: the shared values it reads its tuning from, the damage record it
// builds for each shot with the chance-based extras rolled, its speeds, and its live shots.

#include <vector>

#include "battle/combat/Damage.h"
#include "platform/Component.h"
#include "platform/ObjectHandle.h"

namespace redoubt {

class BulletData;
class FeatureUnlockData;
class FloatVariable;
class IntVariable;
class SceneObject;
class SoundData;
class UpgradeData;

class TurretController : public Component {
 public:
  struct Definition {
    BulletData* bulletData = nullptr;
    SceneObject* bulletTemplate = nullptr;
    IntVariable* damage = nullptr;
    UpgradeData* prestigeDamage = nullptr;
    UpgradeData* prestigeAttackSpeed = nullptr;      // may be none
    UpgradeData* prestigeProjectileSpeed = nullptr;  // may be none
    FloatVariable* attackSpeed = nullptr;
    FloatVariable* attackRange = nullptr;
    FloatVariable* targetingRange = nullptr;
    FloatVariable* projectileSpeed = nullptr;
    FeatureUnlockData* criticalHitChanceUnlock = nullptr;  // the four gates may be none
    FloatVariable* criticalHitChance = nullptr;
    FloatVariable* criticalHitDamage = nullptr;
    FeatureUnlockData* slowingHitChanceUnlock = nullptr;
    FloatVariable* slowingHitChance = nullptr;
    FloatVariable* slowingHitPower = nullptr;
    FeatureUnlockData* piercingShotChanceUnlock = nullptr;
    FloatVariable* piercingShotChance = nullptr;
    FloatVariable* piercingShotPower = nullptr;
    FeatureUnlockData* explodingShotChanceUnlock = nullptr;
    FloatVariable* explodingShotChance = nullptr;
    FloatVariable* explodingShotPower = nullptr;
    SoundData* shotSoundData = nullptr;  // may be none
  };

  TurretController() = default;
  explicit TurretController(const Definition& definition);

  Damage GetTotalDamage() const;
  float GetTotalAttackSpeed() const;
  float GetTotalProjectileSpeed() const;
  void RemoveProjectile(SceneObject& projectile);
  // Despawns every live shot of this turret.
  void DespawnProjectiles();

  BulletData* bulletData = nullptr;
  SceneObject* bulletTemplate = nullptr;
  IntVariable* damage = nullptr;
  UpgradeData* prestigeDamage = nullptr;
  UpgradeData* prestigeAttackSpeed = nullptr;
  UpgradeData* prestigeProjectileSpeed = nullptr;
  FloatVariable* attackSpeed = nullptr;
  FloatVariable* attackRange = nullptr;
  FloatVariable* targetingRange = nullptr;
  FloatVariable* projectileSpeed = nullptr;
  FeatureUnlockData* criticalHitChanceUnlock = nullptr;
  FloatVariable* criticalHitChance = nullptr;
  FloatVariable* criticalHitDamage = nullptr;
  FeatureUnlockData* slowingHitChanceUnlock = nullptr;
  FloatVariable* slowingHitChance = nullptr;
  FloatVariable* slowingHitPower = nullptr;
  FeatureUnlockData* piercingShotChanceUnlock = nullptr;
  FloatVariable* piercingShotChance = nullptr;
  FloatVariable* piercingShotPower = nullptr;
  FeatureUnlockData* explodingShotChanceUnlock = nullptr;
  FloatVariable* explodingShotChance = nullptr;
  FloatVariable* explodingShotPower = nullptr;
  SoundData* shotSoundData = nullptr;
  std::vector<ObjectHandle> projectiles;

 protected:
  void OnCreated() override;
  // Takes a shot from the pool at the muzzle, facing as the turret does, and arms it; none when
  // the turret has no shot template.
  SceneObject* SpawnShot(SceneObject* muzzle, float shotSpeed, bool notifyTargetDestroyed);
  // Rotating turrets clear their target.
  virtual void OnTargetDestroyed() {}
};

// The value of an upgrade's first effect, when it is a float shared value; 0 otherwise.
float FirstUpgradeFloat(const UpgradeData* upgrade);

}  // namespace redoubt
