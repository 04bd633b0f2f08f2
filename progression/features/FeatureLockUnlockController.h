#pragma once
// Switches between two scene objects as its feature unlocks (the content, and a locked
// placeholder), at once on the announcement; a prestige reset shows the placeholder again.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class SceneObject;

class FeatureLockUnlockController : public Component {
 public:
  struct Definition {
    SceneObject* unlockFeature = nullptr;
    SceneObject* lockFeature = nullptr;
    SceneObject* featureUnlockIcon = nullptr;
    FeatureUnlockData* featureUnlockData = nullptr;
  };

  FeatureLockUnlockController() = default;
  explicit FeatureLockUnlockController(const Definition& definition)
      : unlockFeature(definition.unlockFeature),
        lockFeature(definition.lockFeature),
        featureUnlockIcon(definition.featureUnlockIcon),
        featureUnlockData(definition.featureUnlockData) {}

  void OnFeatureUnlocked(const EventParam& param);
  // Hides the marker; unlike FeatureUnlockController it does not mark the feature as seen.
  void HideNewIcon();
  void OnGameReset(const EventParam& param);
  bool FeatureUnlocked(const FeatureUnlockData& f) const;
  bool FeatureUnlockIconNeedsToBeShown(const FeatureUnlockData& f) const;

  SceneObject* unlockFeature = nullptr;
  SceneObject* lockFeature = nullptr;
  SceneObject* featureUnlockIcon = nullptr;  // may be absent
  FeatureUnlockData* featureUnlockData = nullptr;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onFeatureUnlockedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
