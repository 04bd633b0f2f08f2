/*
 * Keeps a splat alive for a fixed unpaused time and then returns it to its pool. OnCreated binds
 * the pause handlers once, while enabling and disabling switch the listening and each enabling
 * starts a new countdown.
 */
#include "battle/attackers/DecalController.h"

#include "core/SimplePool.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace redoubt {

void DecalController::OnCreated() {
  subscriptions.Listen<&DecalController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&DecalController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
}

void DecalController::OnEnabled() {
  subscriptions.StartListening();
  // Pause events go unheard while disabled, so a reused splat must not keep its old flag.
  gamePaused = false;
  StartRoutine(Lifetime());
}

void DecalController::OnDisabled() { subscriptions.StopListening(); }

TimedRoutine DecalController::Lifetime() {
  float remaining = duration;
  while (remaining > 0.0f) {
    co_await WaitFrame{};
    if (!gamePaused) remaining -= GetTime().deltaTime;
  }
  SimplePool::Despawn(Object());
}

void DecalController::OnGamePaused(const EventParam&) { gamePaused = true; }
void DecalController::OnGameResumed(const EventParam&) { gamePaused = false; }

}  // namespace redoubt
