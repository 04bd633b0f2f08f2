#pragma once
// The switch that puts the shield up once its feature is unlocked.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class SceneObject;

// Keeps the shield's object active exactly while the shield feature is unlocked.
class RedoubtShieldUnlockBehavior : public Component {
 public:
  struct Definition {
    SceneObject* shield = nullptr;
    FeatureUnlockData* redoubtShieldFeature = nullptr;
  };

  RedoubtShieldUnlockBehavior() = default;
  explicit RedoubtShieldUnlockBehavior(const Definition& definition)
      : shield(definition.shield), redoubtShieldFeature(definition.redoubtShieldFeature) {}

  void Refresh(const EventParam& param);

  SceneObject* shield = nullptr;
  FeatureUnlockData* redoubtShieldFeature = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onFeatureUnlockedListener;
  EventListener onFeatureManagerInitializedListener;
  EventListener onResetGameListener;
  EventListener onNewGameStartedListener;
};

}  // namespace redoubt
