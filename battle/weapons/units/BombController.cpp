#include "battle/weapons/units/BombController.h"

#include "battle/combat/IDamageable.h"
#include "battle/weapons/units/BombAnimationBehavior.h"
#include "battle/weapons/units/BombExplosionEffect.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/SimplePool.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TriggerArea.h"

namespace redoubt {

void BombController::OnCreated() {
  if (!bombAnimationBehavior) bombAnimationBehavior = Object().GetComponent<BombAnimationBehavior>();
  if (!particleSystem) particleSystem = Object().GetComponent<BombExplosionEffect>();
  overlapResults.reserve(32);
  subscriptions.Listen<&BombController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&BombController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  // Once per bomb, not per use: the Redoubt keeps it from now on and puts it away at a reset.
  EventManager::TriggerEvent(Event::OnUnitSpawned, EventParam(EventValue{&Object()}));
}

void BombController::OnEnabled() {
  subscriptions.StartListening();
  Initialize();
}

void BombController::OnDisabled() { subscriptions.StopListening(); }

void BombController::Initialize() {
  playOnce = true;
  doDamageOnce = true;
  gamePaused = false;
  remainingTimeToLive = timeToLive;
  // From the reach the bomb held until now: SetDamage gives it this use's reach only after.
  if (particleSystem) {
    particleSystem->Clear();
    particleSystem->startLifetime = explosionDurationPerExplosionRadius * explosionRadius;
  }
  if (bombAnimationBehavior) bombAnimationBehavior->DropBomb();
}

void BombController::SetDamage(const Damage& damage, float radius) {
  damageData = damage;
  explosionRadius = radius;
  ParticleSystemStartColor(damage.damageType == DamageType::Freezing ? freezingBombColor : Color::White());
  if (particleSystem) particleSystem->radius = radius;
}

void BombController::ParticleSystemStartColor(Color color) {
  if (particleSystem) particleSystem->startColor = color;
}

float BombController::GetParticleSystemDuration() const {
  return particleSystem ? particleSystem->TotalTime() : 0.0f;
}

void BombController::OnGamePaused(const EventParam&) { gamePaused = true; }

void BombController::OnGameResumed(const EventParam&) { gamePaused = false; }

void BombController::Update(float deltaTime) {
  if (gamePaused) return;
  if (particleSystem) particleSystem->Advance(deltaTime);
  const float burst = GetParticleSystemDuration();
  // A life that ends is the latest moment for the burst and the blow: a burst shorter than a
  // frame's step round the bomb's last moments would otherwise be stepped over and never strike.
  const bool lifeEnds = !(remainingTimeToLive > 0.0f);
  if (playOnce && (remainingTimeToLive < burst || lifeEnds)) {
    if (particleSystem) particleSystem->Play();
    playOnce = false;
    if (bombAnimationBehavior) bombAnimationBehavior->HideBomb();
  }
  if (doDamageOnce && ((remainingTimeToLive > 0.0f && remainingTimeToLive < burst * 0.5f) || lifeEnds)) {
    doDamageOnce = false;
    Explode();
  }
  if (remainingTimeToLive > 0.0f) {
    remainingTimeToLive -= deltaTime;
  } else {
    if (onDestroyDelegate) onDestroyDelegate(Object());
    SimplePool::Despawn(Object());
  }
}

void BombController::Explode() {
  const Vector2 center = Object().Position().XY();
  GetScene().Physics().OverlapCircle(center, explosionRadius, overlapResults);
  // One blow per shape: an attacker with two shapes in the circle is struck twice.
  for (TriggerArea* area : overlapResults) {
    SceneObject& hit = area->Object();
    if (!hit.CompareTag("Attacker")) continue;
    auto* damageable = hit.GetComponent<IDamageable>();
    if (!damageable) continue;
    const Vector2 offset = hit.Position().XY() - center;
    const float distance = offset.Length();
    const Vector2 direction = distance > 1e-5f ? offset * (1.0f / distance) : Vector2{};
    damageable->TakeDamage(nullptr, damageData, direction);
  }
}

}  // namespace redoubt
