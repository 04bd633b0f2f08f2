#pragma once
// The bomber's bomb bay: once the bomber has flown ten seconds of unpaused time, it releases a
// bomb whenever its cooldown allows (tried every third frame), whether or not attackers are
// below. Each bomb carries a damage record with the critical and freezing rolls made at release.

#include <vector>

#include "battle/combat/Damage.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/ObjectHandle.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class FloatVariable;
class IntVariable;
class SceneObject;
class SoundData;
class UpgradeData;

class BombingController : public Component {
 public:
  static constexpr float firstBombDelay = 10.0f;

  struct Definition {
    SceneObject* bulletTemplate = nullptr;  // the pooled bomb
    SceneObject* bulletOrigin = nullptr;    // none: the bomber itself
    SoundData* laserShotSoundData = nullptr;
    IntVariable* damage = nullptr;
    UpgradeData* prestigeDamage = nullptr;
    FloatVariable* attackSpeed = nullptr;
    FloatVariable* explosionRadius = nullptr;
    FeatureUnlockData* criticalHitChanceUnlock = nullptr;  // the two gates may be none
    FloatVariable* criticalHitChance = nullptr;
    FloatVariable* criticalHitDamage = nullptr;
    FeatureUnlockData* freezingBombChanceUnlock = nullptr;
    FloatVariable* freezingBombChance = nullptr;
    FloatVariable* freezingBombPower = nullptr;  // kept for the upgrades; a freeze lasts the attacker's own time
  };

  BombingController() = default;
  explicit BombingController(const Definition& definition);

  // A splash record of the bomb damage with the critical and freezing rolls made.
  Damage GetTotalDamage() const;
  // Releases a bomb and starts the cooldown, unless the cooldown is running.
  void Bomb();
  // Plays the drop sound and releases one bomb at bulletOrigin, armed with GetTotalDamage().
  void Shoot();
  // A bomb's end of life: it leaves the list of live bombs.
  void RemoveProjectile(SceneObject& projectile);

  SceneObject* bulletTemplate = nullptr;
  SceneObject* bulletOrigin = nullptr;
  SoundData* laserShotSoundData = nullptr;
  IntVariable* damage = nullptr;
  UpgradeData* prestigeDamage = nullptr;
  FloatVariable* attackSpeed = nullptr;
  FloatVariable* explosionRadius = nullptr;
  FeatureUnlockData* criticalHitChanceUnlock = nullptr;
  FloatVariable* criticalHitChance = nullptr;
  FloatVariable* criticalHitDamage = nullptr;
  FeatureUnlockData* freezingBombChanceUnlock = nullptr;
  FloatVariable* freezingBombChance = nullptr;
  FloatVariable* freezingBombPower = nullptr;
  bool attackOnCooldown = false;
  bool gamePaused = false;
  int updateInterval = 3;
  float firstBombRemainingDelay = firstBombDelay;
  std::vector<ObjectHandle> targets;      // attackers alive now (kept, not aimed at)
  std::vector<ObjectHandle> projectiles;  // live bombs

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void OnGameReset(const EventParam& eventParam);
  void OnGamePaused(const EventParam& eventParam);
  void OnGameResumed(const EventParam& eventParam);
  void OnAttackerSpawned(const EventParam& eventParam);
  void OnAttackerKilled(const EventParam& eventParam);
  TimedRoutine AttackCooldown();

  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  EventListener onAttackerSpawnedListener;
  EventListener onAttackerKilledListener;
};

}  // namespace redoubt
