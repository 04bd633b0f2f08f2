/*
 * Turns the attacker's life events into Animator parameters and playback speed. The names are
 * hashed once in OnCreated, and the later calls use only the hashes, so changing a parameter
 * string afterwards has no effect. Without an Animator the calls do nothing visible.
 */
#include "battle/attackers/AttackerAnimationBehavior.h"

#include "battle/attackers/AttackerData.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"

namespace redoubt {

void AttackerAnimationBehavior::OnCreated() {
  if (!animator) animator = Object().GetComponent<Animator>();
  animTakeHitHash = Animator::StringToHash(animTakeHitParameter);
  animDieHash = Animator::StringToHash(animDieParameter);
  movementSpeedHash = Animator::StringToHash("Movement Speed");
  subscriptions.Listen<&AttackerAnimationBehavior::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&AttackerAnimationBehavior::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
}

void AttackerAnimationBehavior::OnEnabled() { subscriptions.StartListening(); }
void AttackerAnimationBehavior::OnDisabled() { subscriptions.StopListening(); }

void AttackerAnimationBehavior::Initialize(const AttackerData& attackerData) {
  // A kind with speed 0.5 gets a movement parameter of 5.
  movementAnimationSpeed = attackerData.Speed() * 10.0f;
  if (!animator) return;
  // An attacker disabled during a pause stops listening and can miss the resume, so a new life
  // must undo the zero speed itself.
  animator->SetSpeed(1.0f);
  animator->SetFloat(movementSpeedHash, movementAnimationSpeed);
}

void AttackerAnimationBehavior::AttackerWasHit() {
  if (animator) animator->SetTrigger(animTakeHitHash);
}

void AttackerAnimationBehavior::AttackerDied() {
  if (animator) animator->SetTrigger(animDieHash);
}

void AttackerAnimationBehavior::OnGamePaused(const EventParam&) {
  if (animator) animator->SetSpeed(0.0f);
}

void AttackerAnimationBehavior::OnGameResumed(const EventParam&) {
  if (animator) animator->SetSpeed(1.0f);
}

}  // namespace redoubt
