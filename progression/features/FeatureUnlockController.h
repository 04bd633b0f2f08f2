#pragma once
// Shows a scene object once its feature is unlocked, with the "new" marker for a feature the
// player has not seen yet, and hides it again when the run is reset. It reacts at the end of the
// frame of the announcement, so every other listener of the same announcement runs first.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class SceneObject;

class FeatureUnlockController : public Component {
 public:
  struct Definition {
    SceneObject* feature = nullptr;
    SceneObject* featureUnlockIcon = nullptr;
    FeatureUnlockData* featureUnlockData = nullptr;
  };

  FeatureUnlockController() = default;
  explicit FeatureUnlockController(const Definition& definition)
      : feature(definition.feature),
        featureUnlockIcon(definition.featureUnlockIcon),
        featureUnlockData(definition.featureUnlockData) {}

  void OnFeatureUnlocked(const EventParam& param);
  // Bound to the control that opens the feature: the player has now seen it.
  void HideNewIcon();
  void OnGameReset(const EventParam& param);
  // f is this controller's feature (same asset name) and shows or hides things.
  bool FeatureUnlocked(const FeatureUnlockData& f) const;
  bool FeatureUnlockIconNeedsToBeShown(const FeatureUnlockData& f) const;

  SceneObject* feature = nullptr;
  SceneObject* featureUnlockIcon = nullptr;  // may be absent
  FeatureUnlockData* featureUnlockData = nullptr;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onFeatureUnlockedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  TimedRoutine ShowAtEndOfFrame(const FeatureUnlockData* f);
};

}  // namespace redoubt
