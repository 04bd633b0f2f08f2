/*
 * Hashes the two trigger names once, at creation, and fires the triggers by hash; without an
 * animator both calls do nothing.
 */
#include "battle/redoubt/RedoubtShieldAnimationBehavior.h"

#include "platform/Animator.h"

namespace redoubt {

// Must run again if a parameter name changes, since the triggers use only the stored hashes.
void RedoubtShieldAnimationBehavior::SetupAnimationIDs() {
  animTakeHitID = Animator::StringToHash(animTakeHitParameter);
  animStartShieldRechargingID = Animator::StringToHash(animStartShieldRechargingParameter);
}

void RedoubtShieldAnimationBehavior::ShieldWasHit() {
  if (_animator) _animator->SetTrigger(animTakeHitID);
}

void RedoubtShieldAnimationBehavior::ShieldStartedRecharging() {
  if (_animator) _animator->SetTrigger(animStartShieldRechargingID);
}

}  // namespace redoubt
