/*
 * Drops bombs at a steady rate for as long as the bomber is active and the game runs. Update first
 * counts down the opening delay, then calls Bomb on every updateInterval-th frame; Bomb releases
 * one through Shoot and starts a routine that holds attackOnCooldown until the wait is over.
 * Update and that routine both read gamePaused, which the pause events set. Other events keep the
 * lists of attackers and live bombs, whose entries are handles rather than pointers.
 */
#include "battle/weapons/units/BombingController.h"

#include <algorithm>

#include "battle/combat/SoundData.h"
#include "battle/weapons/units/BombController.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {

namespace {

float Read(const FloatVariable* variable) { return variable ? variable->RuntimeValue : 0.0f; }

// A chance in percent, drawn only while its feature is unlocked.
bool Rolls(const FeatureUnlockData* unlock, const FloatVariable* chance) {
  // The unlock is tested first, so a locked feature uses up no random number. A chance of 25
  // succeeds for draws up to 25, about one bomb in four.
  return unlock && unlock->unlocked && Random::Shared().Range(0.0f, 100.0f) <= Read(chance);
}

// Gives null both when the event carries no object in its first place and when that object is
// itself null, so callers need one check.
SceneObject* FirstObject(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  return object ? *object : nullptr;
}

}  // namespace

BombingController::BombingController(const Definition& d)
    : bulletTemplate(d.bulletTemplate),
      bulletOrigin(d.bulletOrigin),
      laserShotSoundData(d.laserShotSoundData),
      damage(d.damage),
      prestigeDamage(d.prestigeDamage),
      attackSpeed(d.attackSpeed),
      explosionRadius(d.explosionRadius),
      criticalHitChanceUnlock(d.criticalHitChanceUnlock),
      criticalHitChance(d.criticalHitChance),
      criticalHitDamage(d.criticalHitDamage),
      freezingBombChanceUnlock(d.freezingBombChanceUnlock),
      freezingBombChance(d.freezingBombChance),
      freezingBombPower(d.freezingBombPower) {}

void BombingController::OnCreated() {
  targets.reserve(64);
  projectiles.reserve(8);
  // These calls tie each event to its handler; listening is switched on in OnEnabled and off in
  // OnDisabled, so an inactive bomber does not follow events.
  subscriptions.Listen<&BombingController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&BombingController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&BombingController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&BombingController::OnAttackerSpawned>(Event::OnAttackerSpawned, onAttackerSpawnedListener, this);
  subscriptions.Listen<&BombingController::OnAttackerKilled>(Event::OnAttackerKilled, onAttackerKilledListener, this);
}

void BombingController::OnEnabled() {
  subscriptions.StartListening();
  // Each activation waits the full delay again, also for a bomber that has bombed before.
  firstBombRemainingDelay = firstBombDelay;
  // The cooldown routine ended with the last deactivation wherever it was: a bomber taken from
  // the pool again starts off cooldown, or it would never bomb again.
  attackOnCooldown = false;
  gamePaused = false;
}

void BombingController::OnDisabled() { subscriptions.StopListening(); }

void BombingController::Update(float deltaTime) {
  // Returning before the countdown keeps paused time out of the opening delay.
  if (gamePaused) return;
  if (firstBombRemainingDelay > 0.0f) {
    firstBombRemainingDelay -= deltaTime;
    return;
  }
  // The check for a positive interval also prevents a division by zero. The frame count is shared,
  // so bombers with the same interval try on the same frames.
  if (updateInterval > 0 && GetTime().frameCount % updateInterval == 0) Bomb();
}

void BombingController::Bomb() {
  if (attackOnCooldown) return;
  // Raised before the routine starts, because a cooldown with nothing to wait for lowers it in its
  // first pass; raised afterwards, the flag could stay up and stop the bombing.
  attackOnCooldown = true;
  Shoot();
  StartRoutine(AttackCooldown());
}

TimedRoutine BombingController::AttackCooldown() {
  // attackSpeed counts bombs per second: 2 gives a wait of 0.5 seconds. It is read once per
  // cooldown, so a change takes effect from the next bomb on.
  const float speed = Read(attackSpeed);
  float remaining = speed > 0.0f ? 1.0f / speed : 0.0f;
  while (true) {
    if (!(remaining > 0.0f)) {
      attackOnCooldown = false;
      co_return;
    }
    // The routine runs apart from Update and must look at the pause itself; while paused it keeps
    // waiting without using up the cooldown.
    if (!gamePaused) remaining -= GetTime().deltaTime;
    co_await WaitFrame{};
  }
}

Damage BombingController::GetTotalDamage() const {
  Damage bomb;
  bomb.damage = static_cast<double>(damage ? damage->RuntimeValue : 0);
  bomb.damageModifier = 0.0;
  bomb.slowingPower = 0.0f;
  // Points into the upgrade's own list instead of copying, so that list must outlive the record.
  // An empty list gives null, as front() needs at least one entry.
  bomb.damageUpgrade =
      prestigeDamage && !prestigeDamage->Upgrades().empty() ? &prestigeDamage->Upgrades().front() : nullptr;
  bomb.damageType = DamageType::Splash;
  if (Rolls(criticalHitChanceUnlock, criticalHitChance)) {
    bomb.critical = true;
    bomb.criticalDamage = Read(criticalHitDamage);
  }
  // The two rolls are independent. Freezing replaces only the damage type, so a bomb can be
  // critical and freezing at once.
  if (Rolls(freezingBombChanceUnlock, freezingBombChance)) bomb.damageType = DamageType::Freezing;
  return bomb;
}

void BombingController::Shoot() {
  if (laserShotSoundData) laserShotSoundData->Play();
  if (!bulletTemplate) return;
  SceneObject* bomb = SimplePool::Spawn(*bulletTemplate, Object().Position(), Object().Rotation());
  if (!bomb) return;
  if (auto* controller = bomb->GetComponent<BombController>()) {
    // The rolls are made here, once per bomb, so later changes to the chances do not touch a bomb
    // already falling.
    controller->SetDamage(GetTotalDamage(), Read(explosionRadius));
    // Set at every release, so that a bomb reused from the pool reports its end to the bomber that
    // dropped it this time.
    controller->onDestroyDelegate = [this](SceneObject& gone) { RemoveProjectile(gone); };
  }
  // Spawned at the bomber, then moved to the bay; the rotation is cleared so that the bomb does
  // not take on the bomber's.
  bomb->SetPosition((bulletOrigin ? *bulletOrigin : Object()).Position());
  bomb->SetRotation(0.0f);
  projectiles.push_back(bomb->Handle());
}

void BombingController::RemoveProjectile(SceneObject& projectile) {
  const auto found = std::find(projectiles.begin(), projectiles.end(), projectile.Handle());
  if (found != projectiles.end()) projectiles.erase(found);
}

void BombingController::OnGameReset(const EventParam&) {
  targets.clear();
  for (const ObjectHandle& handle : projectiles) {
    if (SceneObject* bomb = handle.Get()) SimplePool::Despawn(*bomb);
  }
  projectiles.clear();
}

void BombingController::OnGamePaused(const EventParam&) { gamePaused = true; }

void BombingController::OnGameResumed(const EventParam&) { gamePaused = false; }

void BombingController::OnAttackerSpawned(const EventParam& param) {
  SceneObject* attacker = FirstObject(param);
  if (!attacker || !attacker->CompareTag("Attacker")) return;
  const ObjectHandle handle = attacker->Handle();
  // The search keeps an attacker from being listed twice, which matters because a kill erases a
  // single entry.
  if (std::find(targets.begin(), targets.end(), handle) == targets.end()) targets.push_back(handle);
}

void BombingController::OnAttackerKilled(const EventParam& param) {
  SceneObject* attacker = FirstObject(param);
  if (!attacker) return;
  // No tag check is needed here: an object that was never listed is simply not found.
  const auto found = std::find(targets.begin(), targets.end(), attacker->Handle());
  if (found != targets.end()) targets.erase(found);
}

}  // namespace redoubt
