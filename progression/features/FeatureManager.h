#pragma once
// The single owner of feature unlocking: evaluates every condition whenever progress may have
// changed (OnFeatureUnlockProgressed) and announces each satisfied feature with
// OnFeatureUnlocked, again on every evaluation. After a load it restores the "seen" flags,
// re-derives the unlocks and raises OnFeatureManagerInitialized; a prestige reset locks all.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "progression/features/FeatureLists.h"

namespace redoubt {

class EventParam;
class FeatureLoadController;
class FeatureUnlockData;
class FeatureUnlockListData;

class FeatureManager : public Component {
 public:
  // The lists to evaluate, and the loader that keeps a loaded game's record (none: nothing is
  // restored).
  struct Definition {
    FeatureLists lists{};
    FeatureLoadController* featureLoadController = nullptr;
  };

  FeatureManager() = default;
  explicit FeatureManager(const Definition& definition)
      : unlockableFeatures(definition.lists.unlockableFeatures),
        unlockableItems(definition.lists.unlockableItems),
        featureLoadController(definition.featureLoadController) {}

  void OnFeatureUnlockProgressed(const EventParam& param);
  // Features first, then items, each in list order.
  void UnlockFeatures();
  void TryUnlockFeature(FeatureUnlockData& feature);
  void OnLoadGameFinished(const EventParam& param);
  void OnGameReset(const EventParam& param);

  FeatureUnlockListData* unlockableFeatures = nullptr;
  FeatureUnlockListData* unlockableItems = nullptr;
  FeatureLoadController* featureLoadController = nullptr;
  EventSubscriptions subscriptions;
  EventListener onLoadGameFinishedListener;
  EventListener onResetGameListener;
  EventListener onFeatureUnlockProgressedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
