/*
 * Writes the unlock state of the feature list and the item list into the save record when a save
 * event arrives. Both lists take the same path, SaveList and then SaveFeature for each entry, but
 * end in separate sections of the record.
 */
#include "progression/features/FeatureSaveController.h"

#include "core/EventParam.h"
#include "platform/Log.h"
#include "progression/features/FeatureUnlockListData.h"
#include "records/SaveSection.h"

namespace redoubt {

void FeatureSaveController::OnCreated() {
  subscriptions.Listen<&FeatureSaveController::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
}

void FeatureSaveController::OnEnabled() { subscriptions.StartListening(); }

void FeatureSaveController::OnDisabled() { subscriptions.StopListening(); }

void FeatureSaveController::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Feature unlocks not saved: OnSaveGame carried no save record.");
    return;
  }
  SaveFeatureUnlocks(*saveData);
  SaveItemUnlocks(*saveData);
}

void FeatureSaveController::SaveFeatureUnlocks(SaveData& saveData) { SaveList(saveData.featureUnlocks, unlockableFeatures); }

void FeatureSaveController::SaveItemUnlocks(SaveData& saveData) { SaveList(saveData.itemUnlocks, unlockableItems); }

void FeatureSaveController::SaveList(std::optional<std::vector<FeatureSaveData>>& section,
                                     const FeatureUnlockListData* list) {
  // Opened before the list is checked, so the section is prepared even when there is no list to
  // copy from.
  std::vector<FeatureSaveData>& saved = OpenSaveSection(section);
  if (!list) return;
  for (const FeatureUnlockData* feature : list->UnlockableFeatures()) {
    if (feature) SaveFeature(saved, *feature);
  }
}

void FeatureSaveController::SaveFeature(std::vector<FeatureSaveData>& saved, const FeatureUnlockData& feature) {
  // The asset name is the key, so a renamed feature no longer finds its saved flags.
  SaveSectionEntry(saved, feature.Name(), [&feature](FeatureSaveData& entry) {
    // Saved for the record only: loading restores the other two flags and derives unlocks again
    // from the conditions.
    entry.unlocked = feature.unlocked;
    entry.hasBeenUnlockedPreviously = feature.hasBeenUnlockedPreviously;
    entry.newIconVisible = feature.newIconVisible;
  });
}

}  // namespace redoubt
