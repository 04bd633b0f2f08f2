/*
 * Turns hits and destruction into animator triggers, and the end of the destruct state into the
 * reset event. OnCreated has to run first, as it hashes the parameter names into the ids the
 * triggers use.
 */
#include "battle/redoubt/RedoubtAnimationBehavior.h"

#include <string>

#include "core/EventManager.h"
#include "platform/Animator.h"

namespace redoubt {

void RedoubtAnimationBehavior::OnCreated() {
  animTakeHitID = Animator::StringToHash(animTakeHitParameter);
  animDestructID = Animator::StringToHash(animDestructParameter);
  if (redoubtAnimator) {
    clipEndHandler = redoubtAnimator->AddClipEndHandler([this](const std::string& state) {
      // The ended state is matched against the trigger's name, so the destruct state must bear
      // that same name.
      if (state == animDestructParameter) OnDestructAnimationFinished();
    });
  }
}

void RedoubtAnimationBehavior::RedoubtWasHit() {
  if (redoubtAnimator) redoubtAnimator->SetTrigger(animTakeHitID);
}

void RedoubtAnimationBehavior::RedoubtDestructed() {
  if (redoubtAnimator) redoubtAnimator->SetTrigger(animDestructID);
}

void RedoubtAnimationBehavior::OnDestructAnimationFinished() { EventManager::TriggerEvent(Event::OnResetGame); }

void RedoubtAnimationBehavior::ResetAnimation() {
  if (!redoubtAnimator) return;
  redoubtAnimator->ResetTrigger(animTakeHitID);
  redoubtAnimator->ResetTrigger(animDestructID);
  redoubtAnimator->Play("Idle");
}

}  // namespace redoubt
