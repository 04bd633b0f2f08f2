/*
 * Restores saved feature flags in two steps. OnLoadGame only stores the record's pointer; the
 * copying waits until the feature manager calls the two Load methods on OnLoadGameFinished, so the
 * record must have arrived by then. Both methods share LoadList, which matches saved entries to
 * assets by name.
 */
#include "progression/features/FeatureLoadController.h"

#include "core/EventParam.h"
#include "progression/features/FeatureUnlockListData.h"

namespace redoubt {

void FeatureLoadController::OnCreated() {
  subscriptions.Listen<&FeatureLoadController::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void FeatureLoadController::OnEnabled() { subscriptions.StartListening(); }

void FeatureLoadController::OnDisabled() { subscriptions.StopListening(); }

// A null record is stored as well, and both Load methods then do nothing.
void FeatureLoadController::OnLoadGame(const EventParam& param) { saveData = param.GetRecord<SaveData>(0); }

void FeatureLoadController::LoadFeatureUnlocks() {
  if (saveData) LoadList(saveData->featureUnlocks, unlockableFeatures);
}

void FeatureLoadController::LoadItemUnlocks() {
  if (saveData) LoadList(saveData->itemUnlocks, unlockableItems);
}

void FeatureLoadController::LoadList(const std::optional<std::vector<FeatureSaveData>>& section,
                                     const FeatureUnlockListData* list) {
  if (!section || !list) return;
  for (const FeatureSaveData& saved : *section) {
    for (FeatureUnlockData* feature : list->UnlockableFeatures()) {
      // Stopping at the first match leaves a second feature of the same name untouched. If the
      // save holds one name twice, both entries reach the same feature and the later one wins.
      if (feature && LoadFeature(saved, *feature)) break;
    }
  }
}

bool FeatureLoadController::LoadFeature(const FeatureSaveData& saved, FeatureUnlockData& feature) {
  if (saved.name != feature.Name()) return false;
  feature.hasBeenUnlockedPreviously = saved.hasBeenUnlockedPreviously;
  feature.newIconVisible = saved.newIconVisible;
  return true;
}

}  // namespace redoubt
