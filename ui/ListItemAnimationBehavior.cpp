/*
 * Resolves the flash parameter to a hash once, then on a click fires that trigger and plays the
 * sound, skipping whichever of the two is null.
 */
#include "ui/ListItemAnimationBehavior.h"

#include "battle/combat/SoundData.h"
#include "platform/Animator.h"

namespace redoubt {

void ListItemAnimationBehavior::OnCreated() { animListItemFlashID = Animator::StringToHash(animListItemFlashParameter); }

void ListItemAnimationBehavior::OnFirstFrame() {
  if (listItemAnimator) listItemAnimator->SetKeepStateOnDisable(true);
}

void ListItemAnimationBehavior::OnButtonClicked() {
  if (listItemAnimator) listItemAnimator->SetTrigger(animListItemFlashID);
  if (purchaseSound) purchaseSound->Play();
}

}  // namespace redoubt
