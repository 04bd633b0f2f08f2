/*
 * Builds the drop explanation from the group's tier and the active bonuses, then announces the
 * window as opened. SetResearchGroupData must come before OpenPanel, which otherwise does nothing.
 */
#include "progression/research/ResearchInfoPanelController.h"

#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "platform/ui/Text.h"
#include "progression/research/ResearchGroupData.h"

namespace redoubt {

void ResearchInfoPanelController::OpenPanel() {
  if (!researchGroupData) return;
  const int tier = researchGroupData->Tier() ? researchGroupData->Tier()->RuntimeValue : 1;
  if (titleText) titleText->SetText(researchGroupData->Title());
  description = "Base resource drop: <color=yellow>1</color>\n";
  description += "Research tier modifier: <color=yellow>x" + std::to_string(tier) + "</color>\n";
  // The base drop is 1, so the total starts at the tier: tier 3 with a 1.5 bonus and doubling
  // gives 3 * 1.5 * 2 = 9.
  double total = tier;
  if (goldRushSkillData) {
    if (const std::optional<float> increase = goldRushSkillData()) {
      description += "Gold Rush bonus: <color=yellow>x" + NumberFormatter::FormatBigNumber(*increase, false) +
                     "</color>\n";
      total *= *increase;
    }
  }
  // Doubling changes the total without a line of its own in the text.
  if (doubleResources && doubleResources->RuntimeValue) total *= 2.0;
  description += "\nTotal drop amount: <color=yellow>" + NumberFormatter::FormatBigNumber(total, false) + "</color>\n";
  if (descriptionText) descriptionText->SetText(description);
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue{&Object()}));
}

}  // namespace redoubt
