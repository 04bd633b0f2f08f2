/*
 * Reacts to the feature manager's announcements by setting two scene objects to opposite states,
 * inside the event call itself. Announcements for other features are filtered out by asset name
 * and unlock type. A reset sets both objects directly.
 */
#include "progression/features/FeatureLockUnlockController.h"

#include "core/EventParam.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void FeatureLockUnlockController::OnCreated() {
  subscriptions.Listen<&FeatureLockUnlockController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&FeatureLockUnlockController::OnFeatureUnlocked>(
      Event::OnFeatureUnlocked, onFeatureUnlockedListener, this);
}

void FeatureLockUnlockController::OnEnabled() { subscriptions.StartListening(); }

void FeatureLockUnlockController::OnDisabled() { subscriptions.StopListening(); }

bool FeatureLockUnlockController::FeatureUnlocked(const FeatureUnlockData& f) const {
  return featureUnlockData && f.Name() == featureUnlockData->Name() &&
         f.UnlockType() == FeatureUnlockType::UnlockFeature;
}

// True only means that the marker may be touched; newIconVisible then decides whether it shows.
// The null test here is what lets OnFeatureUnlocked use the icon unchecked.
bool FeatureLockUnlockController::FeatureUnlockIconNeedsToBeShown(const FeatureUnlockData& f) const {
  if (f.hasBeenUnlockedPreviously) return false;
  return featureUnlockIcon != nullptr;
}

void FeatureLockUnlockController::OnFeatureUnlocked(const EventParam& param) {
  const auto* f = param.GetAsset<FeatureUnlockData>(0);
  if (!f || !FeatureUnlocked(*f)) return;
  // FeatureUnlocked has already ruled out a null featureUnlockData, so the flags can be read
  // directly from here on.
  if (unlockFeature) unlockFeature->SetActive(featureUnlockData->unlocked);
  if (lockFeature) lockFeature->SetActive(!featureUnlockData->unlocked);
  if (FeatureUnlockIconNeedsToBeShown(*f)) featureUnlockIcon->SetActive(featureUnlockData->newIconVisible);
}

void FeatureLockUnlockController::HideNewIcon() {
  if (featureUnlockData) featureUnlockData->newIconVisible = false;
  if (featureUnlockIcon) featureUnlockIcon->SetActive(false);
}

void FeatureLockUnlockController::OnGameReset(const EventParam& param) {
  (void)param;
  // The flags are not read here, so the result is the same whether the feature manager locks the
  // asset before or after this listener runs.
  if (unlockFeature) unlockFeature->SetActive(false);
  if (lockFeature) lockFeature->SetActive(true);
}

}  // namespace redoubt
