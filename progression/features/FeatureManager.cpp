/*
 * Turns progress events into unlocks: each evaluation walks both lists, tests the conditions, sets
 * the flags of satisfied features and announces them. Loading runs the same evaluation after the
 * saved flags are back in the assets. Listeners get the feature asset itself and read its flags,
 * so those must be current before an event goes out.
 */
#include "progression/features/FeatureManager.h"

#include "core/EventManager.h"
#include "platform/Log.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureUnlockListData.h"

namespace redoubt {

void FeatureManager::OnCreated() {
  subscriptions.Listen<&FeatureManager::OnLoadGameFinished>(
      Event::OnLoadGameFinished, onLoadGameFinishedListener, this);
  subscriptions.Listen<&FeatureManager::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&FeatureManager::OnFeatureUnlockProgressed>(
      Event::OnFeatureUnlockProgressed, onFeatureUnlockProgressedListener, this);
}

void FeatureManager::OnEnabled() { subscriptions.StartListening(); }

void FeatureManager::OnDisabled() { subscriptions.StopListening(); }

void FeatureManager::OnFeatureUnlockProgressed(const EventParam& param) {
  (void)param;
  UnlockFeatures();
}

void FeatureManager::UnlockFeatures() {
  for (const FeatureUnlockListData* list : {unlockableFeatures, unlockableItems}) {
    if (!list) continue;
    for (FeatureUnlockData* feature : list->UnlockableFeatures()) {
      if (feature) TryUnlockFeature(*feature);
    }
  }
}

void FeatureManager::TryUnlockFeature(FeatureUnlockData& feature) {
  const UnlockCondition* condition = feature.UnlockCondition();
  if (!condition) {
    Log::Error("Feature \"" + feature.Name() + "\" has no unlock condition; it stays locked.");
    return;
  }
  // An unmet condition does not lock anything: a feature unlocked earlier stays so until
  // OnGameReset, even if its shared value drops again.
  if (!condition->ConditionMet()) return;
  // Must precede the event, because listeners copy unlocked and newIconVisible straight to their
  // scene objects. There is no test for an already unlocked feature, so listeners have to accept
  // repeats.
  feature.Unlock();
  // A payload of its own: a listener may start a nested evaluation before the others have run.
  EventManager::TriggerEvent(Event::OnFeatureUnlocked, EventParam(EventValue{static_cast<DataAsset*>(&feature)}));
}

void FeatureManager::OnLoadGameFinished(const EventParam& param) {
  (void)param;
  if (featureLoadController) {
    // Restoring comes before UnlockFeatures because listeners check hasBeenUnlockedPreviously
    // during the announcements; the other way round, a feature already seen could show its marker
    // again.
    featureLoadController->LoadFeatureUnlocks();
    featureLoadController->LoadItemUnlocks();
  } else {
    Log::Error("Feature manager has no load controller: the seen flags of the save are not restored.");
  }
  UnlockFeatures();
  EventManager::TriggerEvent(Event::OnFeatureManagerInitialized);
}

void FeatureManager::OnGameReset(const EventParam& param) {
  (void)param;
  for (const FeatureUnlockListData* list : {unlockableFeatures, unlockableItems}) {
    if (!list) continue;
    for (FeatureUnlockData* feature : list->UnlockableFeatures()) {
      // No event is raised for the lock; the scene controllers listen to OnResetGame themselves.
      if (feature) feature->Lock();
    }
  }
}

}  // namespace redoubt
