#pragma once
// Keeps the save record of a loaded game and, when the feature manager asks, copies the "seen"
// flags of each saved feature back into its asset. The saved `unlocked` flag is not restored:
// unlocks are re-derived from the conditions against the loaded shared values.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "progression/features/FeatureLists.h"
#include "records/FeatureSaveData.h"
#include "records/SaveData.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class FeatureUnlockListData;

class FeatureLoadController : public Component {
 public:
  // The lists whose saved flags are restored.
  using Definition = FeatureLists;

  FeatureLoadController() = default;
  explicit FeatureLoadController(const Definition& definition)
      : unlockableFeatures(definition.unlockableFeatures), unlockableItems(definition.unlockableItems) {}

  void OnLoadGame(const EventParam& param);
  // Each saved entry, in file order, goes to the first feature of the list with exactly its
  // name; a missing section or record is skipped, unknown names are ignored.
  void LoadFeatureUnlocks();
  void LoadItemUnlocks();
  // Copies hasBeenUnlockedPreviously and newIconVisible when the names match; returns whether
  // they did.
  bool LoadFeature(const FeatureSaveData& saved, FeatureUnlockData& feature);

  FeatureUnlockListData* unlockableFeatures = nullptr;
  FeatureUnlockListData* unlockableItems = nullptr;
  SaveData* saveData = nullptr;  // the session's record, which outlives every manager
  EventSubscriptions subscriptions;
  EventListener onLoadGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LoadList(const std::optional<std::vector<FeatureSaveData>>& section, const FeatureUnlockListData* list);
};

}  // namespace redoubt
