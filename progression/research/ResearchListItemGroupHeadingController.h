#pragma once
// A research group's heading in the bottom menu. Groups of the "Alien" list show their attacker
// kind's icon, tier and progress towards the next tier, and a button that opens the window
// explaining the group's research-resource drop; other groups show their title only.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class Button;
class EventParam;
class ResearchGroupData;
class ResearchInfoPanelController;
class Text;

class ResearchListItemGroupHeadingController : public Component {
 public:
  struct Definition {
    Text* descriptionText = nullptr;
    Button* openInfoPanelButton = nullptr;
  };

  ResearchListItemGroupHeadingController() = default;
  explicit ResearchListItemGroupHeadingController(const Definition& definition)
      : descriptionText(definition.descriptionText), openInfoPanelButton(definition.openInfoPanelButton) {}

  void UpdateHeadingTextWithTiers(ResearchGroupData* group);
  void UpdateHeadingTextWithoutTiers(ResearchGroupData* group);
  void SetReferenceToInfoPanel(ResearchInfoPanelController* panel) { infoPanel = panel; }
  void OpenInfoPanel();

  void OnResearchFinished(const EventParam& param);

  Text* descriptionText = nullptr;
  Button* openInfoPanelButton = nullptr;
  ResearchGroupData* researchGroupData = nullptr;
  ResearchInfoPanelController* infoPanel = nullptr;
  EventSubscriptions subscriptions;
  EventListener onResearchFinishedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowInfoButton(bool shown);
  HandlerList<>::Id openClickId = 0;
  Button* boundButton = nullptr;
};

}  // namespace redoubt
