#pragma once
// The feature-unlock panel's control: marks a feature as seen. Unlock announcements are heard
// but ignored; the game never opens this panel by itself.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class Text;

class FeatureUnlockPanelController : public Component {
 public:
  struct Definition {
    Text* description = nullptr;
  };

  FeatureUnlockPanelController() = default;
  explicit FeatureUnlockPanelController(const Definition& definition) : description(definition.description) {}

  void OnFeatureUnlocked(const EventParam& param);
  void MarkFeatureUnlockedPreviously();

  Text* description = nullptr;
  EventSubscriptions subscriptions;
  EventListener onFeatureUnlockedListener;
  FeatureUnlockData* featureToMarkPreviouslyUnlocked = nullptr;
  WaitFrame waitForFrame;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
