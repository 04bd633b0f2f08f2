#include "progression/features/FeatureSaveController.h"

#include "core/EventParam.h"
#include "platform/Log.h"
#include "progression/features/FeatureUnlockListData.h"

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
  if (!section) section.emplace();
  if (!list) return;
  for (const FeatureUnlockData* feature : list->UnlockableFeatures()) {
    if (feature) SaveFeature(*section, *feature);
  }
}

void FeatureSaveController::SaveFeature(std::vector<FeatureSaveData>& saved, const FeatureUnlockData& feature) {
  bool matched = false;
  for (FeatureSaveData& entry : saved) {
    if (entry.name != feature.Name()) continue;
    entry.unlocked = feature.unlocked;
    entry.hasBeenUnlockedPreviously = feature.hasBeenUnlockedPreviously;
    entry.newIconVisible = feature.newIconVisible;
    matched = true;
  }
  if (!matched) {
    saved.push_back(FeatureSaveData{feature.Name(), feature.unlocked, feature.hasBeenUnlockedPreviously,
                                    feature.newIconVisible});
  }
}

}  // namespace redoubt
