#pragma once
// Writes every feature's flags into the save record: `featureUnlocks` for the features list,
// `itemUnlocks` for the items list. Entries are merged by name: matching entries are updated,
// a feature without one is appended, and entries of features that no longer exist are kept.

#include <vector>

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

class FeatureSaveController : public Component {
 public:
  // The lists whose flags are saved.
  using Definition = FeatureLists;

  FeatureSaveController() = default;
  explicit FeatureSaveController(const Definition& definition)
      : unlockableFeatures(definition.unlockableFeatures), unlockableItems(definition.unlockableItems) {}

  void OnSaveGame(const EventParam& param);
  void SaveFeatureUnlocks(SaveData& saveData);
  void SaveItemUnlocks(SaveData& saveData);
  void SaveFeature(std::vector<FeatureSaveData>& saved, const FeatureUnlockData& feature);

  FeatureUnlockListData* unlockableFeatures = nullptr;
  FeatureUnlockListData* unlockableItems = nullptr;
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SaveList(std::optional<std::vector<FeatureSaveData>>& section, const FeatureUnlockListData* list);
};

}  // namespace redoubt
