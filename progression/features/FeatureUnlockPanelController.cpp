#include "progression/features/FeatureUnlockPanelController.h"

#include "core/EventManager.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void FeatureUnlockPanelController::OnCreated() {
  onFeatureUnlockedListener = EventListener::Bind<&FeatureUnlockPanelController::OnFeatureUnlocked>(this);
}

void FeatureUnlockPanelController::OnEnabled() {
  EventManager::StartListening(Event::OnFeatureUnlocked, onFeatureUnlockedListener);
}

void FeatureUnlockPanelController::OnDisabled() {
  EventManager::StopListening(Event::OnFeatureUnlocked, onFeatureUnlockedListener);
}

void FeatureUnlockPanelController::OnFeatureUnlocked(const EventParam& param) { (void)param; }

void FeatureUnlockPanelController::MarkFeatureUnlockedPreviously() {
  if (featureToMarkPreviouslyUnlocked) featureToMarkPreviouslyUnlocked->hasBeenUnlockedPreviously = true;
}

}  // namespace redoubt
