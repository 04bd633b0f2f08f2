/*
 * Runs the base class's reaction first, with or without an animator, then mirrors the toggle's
 * state into the animator.
 */
#include "ui/BottomToggleButtonController.h"

#include "platform/Animator.h"

namespace redoubt {

void BottomToggleButtonController::OnValueChanged(bool isOn) {
  ToggleButtonController::OnValueChanged(isOn);
  if (!animator) return;
  animator->SetBool(isOnParameter, isOn);
  if (!isOn) animator->SetTrigger(normalTrigger);
}

}  // namespace redoubt
