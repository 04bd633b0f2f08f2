#pragma once
// The offline window: a summary of the estimate of time away (time away and its cap, waves
// cleared, attackers defeated, experience, and what the harvesters looted), the collect button
// and the advertisement button, shown only when there is loot to double and ads are allowed.

#include <map>
#include <string>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Clock.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class DoubleVariable;
class EventParam;
class FloatVariable;
class IntVariable;
class SceneObject;
class Text;

class OfflineProgressPanelController : public Component {
 public:
  struct Definition {
    Text* descriptionText = nullptr;
    SceneObject* showAdButton = nullptr;
    BoolVariable* disableAds = nullptr;
    IntVariable* harvestersPurchased = nullptr;
    BoolVariable* doubleResources = nullptr;
    DoubleVariable* maxOfflineTime = nullptr;
    FloatVariable* researchResourceOfflinePickup = nullptr;
    SceneObject* window = nullptr;  // the window's root, raised with OnUiWindowOpened
  };

  explicit OfflineProgressPanelController(const Definition& definition);

  bool ResourceGatheringOfflineEnabled() const;
  void PopulateDescription(Duration timeAway, double rewardMoney, double rewardExperience, int attackersKilled,
                           int wavesCleared, const std::map<std::string, int>& researchResourceReward);
  void ShowAdsButton();
  void HideAdsButton();
  // The window's own advertisement button, which the advertisement controller answers.
  SceneObject* ShowAdButton() const { return showAdButton; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnOfflineProgressAwarded(const EventParam& param);

  Text* descriptionText;
  SceneObject* showAdButton;
  BoolVariable* disableAds;
  IntVariable* harvestersPurchased;
  BoolVariable* doubleResources;
  DoubleVariable* maxOfflineTime;
  FloatVariable* researchResourceOfflinePickup;
  SceneObject* window;
  EventSubscriptions subscriptions;
  EventListener onOfflineProgressAwardedListener;
  std::string descriptionTextString;
};

}  // namespace redoubt
