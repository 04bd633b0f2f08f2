/*
 * Handles an unlock announcement in two parts: the listener starts a routine, and the routine
 * updates the scene object and its marker once the frame ends. Flags are therefore read after the
 * wait, not when the event arrives. A reset hides the object at once.
 */
#include "progression/features/FeatureUnlockController.h"

#include "core/EventParam.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void FeatureUnlockController::OnCreated() {
  subscriptions.Listen<&FeatureUnlockController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&FeatureUnlockController::OnFeatureUnlocked>(
      Event::OnFeatureUnlocked, onFeatureUnlockedListener, this);
}

void FeatureUnlockController::OnEnabled() { subscriptions.StartListening(); }

void FeatureUnlockController::OnDisabled() { subscriptions.StopListening(); }

bool FeatureUnlockController::FeatureUnlocked(const FeatureUnlockData& f) const {
  return featureUnlockData && f.Name() == featureUnlockData->Name() &&
         f.UnlockType() == FeatureUnlockType::UnlockFeature;
}

bool FeatureUnlockController::FeatureUnlockIconNeedsToBeShown(const FeatureUnlockData& f) const {
  if (f.hasBeenUnlockedPreviously) return false;
  return featureUnlockIcon != nullptr;
}

void FeatureUnlockController::OnFeatureUnlocked(const EventParam& param) {
  // Feature assets live for the whole run, so the routine may keep the pointer.
  const auto* f = param.GetAsset<FeatureUnlockData>(0);
  // Each announcement starts its own routine, including those for other features, which end after
  // the wait without touching anything.
  if (f) StartRoutine(ShowAtEndOfFrame(f));
}

TimedRoutine FeatureUnlockController::ShowAtEndOfFrame(const FeatureUnlockData* f) {
  co_await WaitEndOfFrame{};
  if (!FeatureUnlocked(*f)) co_return;
  // Reading the flag this late matters: if the feature is unlocked and then locked by a reset
  // within one frame, unlocked is false here and the object stays hidden.
  if (feature) feature->SetActive(featureUnlockData->unlocked);
  if (FeatureUnlockIconNeedsToBeShown(*f)) featureUnlockIcon->SetActive(featureUnlockData->newIconVisible);
}

void FeatureUnlockController::HideNewIcon() {
  if (featureUnlockData) {
    // Each later evaluation calls Unlock(), which sets newIconVisible again, so this flag is what
    // keeps the marker from coming back.
    featureUnlockData->hasBeenUnlockedPreviously = true;
    featureUnlockData->newIconVisible = false;
  }
  if (featureUnlockIcon) featureUnlockIcon->SetActive(false);
}

void FeatureUnlockController::OnGameReset(const EventParam& param) {
  (void)param;
  if (feature) feature->SetActive(false);
}

}  // namespace redoubt
