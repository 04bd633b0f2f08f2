/*
 * Shoots along a fixed facing on a timer. Each time the wait runs out, a ray looks for an
 * attacker, a shot goes out if one is met, and a full new wait starts either way. Pausing stops
 * the timer, and resuming checks the line at once.
 */
#include "battle/weapons/StationaryTurretController.h"

#include "core/FloatVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {

void StationaryTurretController::OnCreated() {
  TurretController::OnCreated();
  hits.reserve(16);
  subscriptions.Listen<&StationaryTurretController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&StationaryTurretController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&StationaryTurretController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
}

void StationaryTurretController::OnEnabled() {
  subscriptions.StartListening();
  autoShootStopped = false;
  StartWait();
}

void StationaryTurretController::OnDisabled() { subscriptions.StopListening(); }

// An attack speed of none or zero gives an infinite wait, so the timer never runs out.
void StationaryTurretController::StartWait() { waitRemaining = 1.0f / (attackSpeed ? attackSpeed->RuntimeValue : 0.0f); }

void StationaryTurretController::Update(float deltaTime) {
  if (autoShootStopped) return;
  waitRemaining -= deltaTime;
  // Overshoot is not carried over: at 0.2 s a frame, a 0.5 s wait ends after 0.6 s.
  if (waitRemaining > 0.0f) return;
  Shoot(GetTarget());
  StartWait();
}

SceneObject* StationaryTurretController::GetTarget() {
  const float length = attackRange ? attackRange->RuntimeValue : 0.0f;
  GetScene().Physics().RayCastAll(Object().Position().XY(), Object().Right(), length, hits);
  for (const RayHit& hit : hits) {
    if (hit.object && hit.object->CompareTag("Attacker")) return hit.object;
  }
  return nullptr;
}

void StationaryTurretController::Shoot(SceneObject* shotTarget) {
  if (!shotTarget) return;
  SpawnShot(bulletOrigin, projectileSpeed ? projectileSpeed->RuntimeValue : 0.0f, false);
}

void StationaryTurretController::OnGameReset(const EventParam&) { DespawnProjectiles(); }

void StationaryTurretController::OnGamePaused(const EventParam&) { autoShootStopped = true; }

void StationaryTurretController::OnGameResumed(const EventParam&) {
  // A resume with no pause before it must not fire an extra shot or restart the wait.
  if (!autoShootStopped) return;
  autoShootStopped = false;
  Shoot(GetTarget());
  StartWait();
}

}  // namespace redoubt
