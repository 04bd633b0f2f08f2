/*
 * Carries a pooled shot from spawn to despawn: its flight, its contacts, its damage and its
 * effects. Enabling the shot resets its state and clears both delegates, so the shooter has to arm
 * it after spawning. A contact takes one of two paths by the shot's layer; both hand PrepareBlow
 * to Strike and pass a landed result to AfterBlow. The targetHit flag links the parts: it stops
 * the flight and bars further blows. The shot then despawns once both the hit clip and the hit
 * effect have ended, or when its time runs out.
 */
#include "battle/weapons/ProjectileController.h"

#include <algorithm>

#include <cmath>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/DodgeDefenseBehaviorData.h"
#include "battle/combat/BulletData.h"
#include "battle/combat/IDamageable.h"
#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/FloatVariable.h"
#include "core/SimplePool.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/TriggerArea.h"

namespace redoubt {

// ---- looks ----

void ProjectileVisualsBehavior::Apply(const BulletData& bullet) {
  sprite = bullet.Sprite();
  if (spriteView) spriteView->SetLocalScale({bullet.Scale(), bullet.Scale(), bullet.Scale()});
  if (picture) picture->color = bullet.Color();
  trailColor = bullet.Color();
  trailShown = bullet.DisplayTrail();
  ParticleSystemStartColor(bullet.SplashColor());
  ExplosionParticleSystemStartColor(bullet.Color());
  if (trail) {
    trail->color = {trailColor.r, trailColor.g, trailColor.b, trailColor.a * 0.45f};
    trail->SetEnabled(trailShown);
  }
}

// Clears what the last flight left behind. A stopped flag kept from then would let Update despawn
// the shot as soon as its hit clip ended, without waiting for the effect. The timers go to -1
// because 0 still counts as playing.
void ProjectileVisualsBehavior::Initialize() {
  if (spriteView) spriteView->SetActive(true);
  if (animator) animator->Play("Idle");
  hitEffectRemaining = -1.0f;
  explosionEffectRemaining = -1.0f;
  hitParticleSystemStopped = false;
  ShowEffects();
}

void ProjectileVisualsBehavior::PlayHit() {
  hitEffectRemaining = hitEffectSeconds;
  ShowEffects();
}

void ProjectileVisualsBehavior::PlayExplosion() {
  explosionEffectRemaining = explosionEffectSeconds;
  ShowEffects();
}

void ProjectileVisualsBehavior::ShowEffects() {
  const auto show = [](ShapeRenderer* shape, float remaining, float seconds, Color color, float fullSize) {
    if (!shape) return;
    const bool playing = remaining >= 0.0f && seconds > 0.0f;
    shape->SetEnabled(playing);
    if (!playing) return;
    // Falls from 1 to 0 as the effect runs, so size grows from 40% to full and alpha drops from
    // 0.8 to 0.3 of the colour's own. Halfway, a full size of 0.45 is drawn at 0.45 * 0.7 = 0.315
    // with alpha factor 0.55.
    const float left = std::clamp(remaining / seconds, 0.0f, 1.0f);
    const float size = fullSize * (1.0f - 0.6f * left);
    shape->size = {size, size};
    shape->color = {color.r, color.g, color.b, color.a * (0.3f + 0.5f * left)};
  };
  // The explosion covers the circle its blast reaches (a radius of half a unit).
  show(hitEffect, hitEffectRemaining, hitEffectSeconds, hitEffectColor, 0.45f);
  show(explosionEffect, explosionEffectRemaining, explosionEffectSeconds, explosionEffectColor, 1.0f);
}

void ProjectileVisualsBehavior::HideSprite() {
  if (spriteView) spriteView->SetActive(false);
}

void ProjectileVisualsBehavior::Update(float deltaTime) {
  if (hitEffectRemaining >= 0.0f) {
    hitEffectRemaining -= deltaTime;
    // Raised only when a running effect passes below 0, so a shot that has not hit yet does not
    // report a finished effect.
    if (hitEffectRemaining < 0.0f) hitParticleSystemStopped = true;
  }
  if (explosionEffectRemaining >= 0.0f) explosionEffectRemaining -= deltaTime;
  ShowEffects();
}

// ---- miss text ----

void ProjectileFloatingTextComponent::OnCreated() {
  // Made once for the shot's own object; ShowMiss rewrites the same payload for each dodge.
  dispatchedEventParam = FloatingTextPayload::Make(&Object());
}

void ProjectileFloatingTextComponent::ShowMiss() {
  FloatingTextPayload::Text::Write(dispatchedEventParam, std::string("Miss"));
  FloatingTextPayload::Icon::Write(dispatchedEventParam, &messageIconSprite);
  FloatingTextPayload::Kind::Write(dispatchedEventParam, FloatingTextType::Damage);
  FloatingTextPayload::Delay::Write(dispatchedEventParam, 0.1f);
  EventManager::TriggerEvent(Event::OnFloatingTextDispatched, dispatchedEventParam);
}

// ---- the shot ----

ProjectileController::ProjectileController(const Definition& definition)
    : bulletData(definition.bulletData),
      slowingBulletData(definition.slowingBulletData),
      explodingBulletData(definition.explodingBulletData),
      piercingBulletData(definition.piercingBulletData),
      projectileVisualsBehavior(definition.projectileVisualsBehavior),
      projectileFloatingTextComponent(definition.projectileFloatingTextComponent),
      piercingShotDamageFalloff(definition.piercingShotDamageFalloff) {}

void ProjectileController::OnCreated() {
  if (!projectileVisualsBehavior) projectileVisualsBehavior = Object().GetComponent<ProjectileVisualsBehavior>();
  if (!projectileFloatingTextComponent) {
    projectileFloatingTextComponent = Object().GetComponent<ProjectileFloatingTextComponent>();
  }
  explosionResults.reserve(16);
  subscriptions.Listen<&ProjectileController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&ProjectileController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  if (projectileVisualsBehavior && projectileVisualsBehavior->animator) {
    // The state name must match the clip PlayHitVisuals plays. Otherwise hitAnimationFinished
    // stays false and a spent shot lingers until its time to live is over.
    clipEndHandler = projectileVisualsBehavior->animator->AddClipEndHandler([this](const std::string& state) {
      if (state == "Bullet Hit") OnBulletHitFinished();
    });
  }
}

void ProjectileController::OnEnabled() {
  subscriptions.StartListening();
  enemyLayer = GetScene().Physics().NameToLayer("Enemy");
  targetHit = false;
  // A shot disabled during a pause is not listening when the game resumes, so a flag kept from
  // then would freeze its next flight.
  gamePaused = false;
  hitAnimationFinished = false;
  remainingTimeToLive = timeToLive;
  // A shot taken again from the pool owes nothing to its last shooter: each shooter sets the
  // calls it wants after spawning it.
  onDestroyDelegate = nullptr;
  onTargetDestroyedDelegate = nullptr;
  if (projectileVisualsBehavior) projectileVisualsBehavior->Initialize();
}

void ProjectileController::OnDisabled() { subscriptions.StopListening(); }

void ProjectileController::OnGamePaused(const EventParam&) { gamePaused = true; }

void ProjectileController::OnGameResumed(const EventParam&) { gamePaused = false; }

void ProjectileController::SetDamage(const Damage& newDamage, float newSpeed, BulletData* newBulletData) {
  switch (newDamage.damageType) {
    case DamageType::Slowing: SetBulletData(slowingBulletData); break;
    case DamageType::Piercing: SetBulletData(piercingBulletData); break;
    case DamageType::Exploding: SetBulletData(explodingBulletData); break;
    // Keeps the current look, and with it the name, layer and falloff; the record and speed are
    // still replaced below.
    case DamageType::Splash: break;
    case DamageType::Regular:
    case DamageType::Freezing: SetBulletData(newBulletData ? newBulletData : bulletData); break;
  }
  damageData = newDamage;
  speed = newSpeed;
}

void ProjectileController::SetBulletData(BulletData* newBulletData) {
  if (!newBulletData) return;
  bulletData = newBulletData;
  if (Object().Name() != bulletData->Name()) Object().SetName(bulletData->Name());
  // The layer also decides which side the shot fights for in OnTriggerContact, and it replaces any
  // layer set before arming.
  Object().SetLayer(bulletData->Layer());
  if (projectileVisualsBehavior) projectileVisualsBehavior->Apply(*bulletData);
  const float falloff = piercingShotDamageFalloff ? piercingShotDamageFalloff->RuntimeValue : 0.0f;
  // Whole percents only: 12.9 becomes 12. The value is taken here, so a later change of the shared
  // variable does not reach a shot already flying.
  damageFalloff = std::trunc(falloff);
}

void ProjectileController::Despawn() {
  // Runs before the object goes back to the pool, so the shooter can still find the shot by its
  // handle and drop it from its list.
  if (onDestroyDelegate) onDestroyDelegate(Object());
  SimplePool::Despawn(Object());
}

void ProjectileController::Update(float deltaTime) {
  if (gamePaused) return;
  if (hitAnimationFinished && projectileVisualsBehavior && projectileVisualsBehavior->HitParticleSystemStopped()) {
    Despawn();
    return;
  }
  // Time also runs down after a hit, which ends shots that have no animator to report the clip's
  // end. At speed 2 a shot that hits nothing covers about 10 units in its 5 seconds; paused time
  // does not count.
  if (remainingTimeToLive > 0.0f) {
    remainingTimeToLive -= deltaTime;
    if (!targetHit) Object().Translate({speed * deltaTime, 0.0f});
  } else {
    Despawn();
  }
}

void ProjectileController::PlayHitVisuals() {
  if (!projectileVisualsBehavior) return;
  if (projectileVisualsBehavior->animator) projectileVisualsBehavior->animator->Play("Bullet Hit");
  projectileVisualsBehavior->PlayHit();
}

void ProjectileController::OnTriggerContact(SceneObject& other) {
  const Vector2 offset = other.Position().XY() - Object().Position().XY();
  const float distance = offset.Length();
  // Unit vector from the shot to the other object: an offset of (3, 4) gives (0.6, 0.8).
  // Coinciding positions give zero instead of a division by zero.
  const Vector2 impactDirection = distance > 1e-5f ? offset * (1.0f / distance) : Vector2{};

  if (Object().Layer() == enemyLayer) {
    // An enemy shot strikes the Redoubt's side: the shield is told where the shot came from, and
    // even a shot that has already hit meets a shield; the Redoubt takes a shot that has not hit.
    const StrikeResult result =
        Strike(other, {damageData, {-impactDirection.x, -impactDirection.y}}, {&Object(), damageData, impactDirection},
               [&] {
                 if (targetHit) return false;
                 // Set for every damage type, so on this side even a piercing shot stops at its
                 // first blow.
                 targetHit = true;
                 PlayHitVisuals();
                 PrepareBlow(impactDirection);
                 return true;
               });
    // An absorbed shot stops and shows its hit but skips AfterBlow, so no destroyed target is
    // reported.
    if (result == StrikeResult::Absorbed) {
      targetHit = true;
      PlayHitVisuals();
    } else if (result != StrikeResult::Missed) {
      AfterBlow(result);
    }
    return;
  }
  if (targetHit) return;
  auto* attacker = other.GetComponent<AttackerController>();
  if (!attacker || !other.GetComponent<IDamageable>()) return;
  const AttackerData* kind = attacker->GetAttackerData();
  // The roll is drawn only for attackers with the dodge defence, and a result above 49 dodges.
  // targetHit stays false then, so the shot flies on and can strike another attacker.
  const bool dodges = kind && dynamic_cast<const DodgeDefenseBehaviorData*>(kind->DefenseBehavior()) &&
                      Random::Shared().Range(0, 100) > 49;
  if (dodges) {
    if (projectileFloatingTextComponent) projectileFloatingTextComponent->ShowMiss();
    return;
  }
  // A piercing shot stays live to reach further attackers; AfterBlow sets the flag once its damage
  // is used up.
  if (damageData.damageType != DamageType::Piercing) targetHit = true;
  PlayHitVisuals();
  DoDamage(other, impactDirection);
}

void ProjectileController::DoDamage(SceneObject& target, Vector2 impactDirection) {
  const StrikeResult result = Strike(target, {damageData, impactDirection}, {&Object(), damageData, impactDirection},
                                     [&] {
                                       PrepareBlow(impactDirection);
                                       return true;
                                     });
  if (result == StrikeResult::Struck || result == StrikeResult::Destroyed) AfterBlow(result);
}

// The type changes only after the blast, so the blast goes out as Exploding and a later call finds
// nothing left to set off.
void ProjectileController::PrepareBlow(Vector2 impactDirection) {
  if (damageData.damageType != DamageType::Exploding) return;
  if (projectileVisualsBehavior) projectileVisualsBehavior->PlayExplosion();
  Explode(impactDirection);
  damageData.damageType = DamageType::Regular;
}

void ProjectileController::AfterBlow(StrikeResult result) {
  if (damageData.damageType == DamageType::Piercing) {
    // With damage 10 and a falloff of 50, the blows leave 5, 2.5, 1.25 and 0.625, so the fourth
    // ends the shot. A falloff of 0 leaves the damage unchanged.
    damageData.damage = damageData.damage * (1.0 - static_cast<double>(damageFalloff) / 100.0);
    if (damageData.damage < 1.0) targetHit = true;
  }
  if (result == StrikeResult::Destroyed && onTargetDestroyedDelegate) onTargetDestroyedDelegate();
}

void ProjectileController::Explode(Vector2 impactDirection) {
  GetScene().Physics().OverlapCircle(Object().Position().XY(), explosionRadius, explosionResults);
  for (TriggerArea* area : explosionResults) {
    SceneObject& hit = area->Object();
    if (!hit.CompareTag("Attacker")) continue;
    // Each attacker in the circle gets the full record and the same direction, whatever its
    // distance. The one being struck is not excluded, so it can take the blast as well as the
    // direct blow.
    if (auto* damageable = hit.GetComponent<IDamageable>()) damageable->TakeDamage(nullptr, damageData, impactDirection);
  }
}

void ProjectileController::OnBulletHitFinished() {
  // A piercing shot with strength left keeps its picture and flies on. Any other is finished: its
  // picture is hidden while the hit effect plays out, and Update then despawns it.
  if (damageData.damageType != DamageType::Piercing || targetHit) {
    hitAnimationFinished = true;
    if (projectileVisualsBehavior) projectileVisualsBehavior->HideSprite();
  } else {
    hitAnimationFinished = false;
  }
}

}  // namespace redoubt
