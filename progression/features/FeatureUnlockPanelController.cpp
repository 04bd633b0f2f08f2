/*
 * Follows unlock announcements only between OnEnabled and OnDisabled, and sets a lasting flag on
 * one chosen feature when asked.
 */
#include "progression/features/FeatureUnlockPanelController.h"

#include "core/EventParam.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void FeatureUnlockPanelController::OnCreated() {
  subscriptions.Listen<&FeatureUnlockPanelController::OnFeatureUnlocked>(
      Event::OnFeatureUnlocked, onFeatureUnlockedListener, this);
}

void FeatureUnlockPanelController::OnEnabled() { subscriptions.StartListening(); }

void FeatureUnlockPanelController::OnDisabled() { subscriptions.StopListening(); }

void FeatureUnlockPanelController::OnFeatureUnlocked(const EventParam& param) { (void)param; }

// The caller must assign featureToMarkPreviouslyUnlocked first; while it is null the call changes
// nothing.
void FeatureUnlockPanelController::MarkFeatureUnlockedPreviously() {
  if (featureToMarkPreviouslyUnlocked) featureToMarkPreviouslyUnlocked->hasBeenUnlockedPreviously = true;
}

}  // namespace redoubt
