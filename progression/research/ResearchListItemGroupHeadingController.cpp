/*
 * Renders the heading of one research group and switches its information button on or off. The
 * group last passed to either update method is remembered, and both the finish event and the
 * button's click act on it. Event subscriptions and the click handler are attached in OnEnabled
 * and taken off in OnDisabled.
 */
#include "progression/research/ResearchListItemGroupHeadingController.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/IntVariable.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchInfoPanelController.h"

namespace redoubt {
namespace {

// Two decimals, halves to the even neighbour, without trailing zeros.
std::string TwoDecimals(double value) {
  char text[64];
  // Rounding happens on the hundredfold value first, so snprintf only prints a number that already
  // has two decimals.
  std::snprintf(text, sizeof text, "%.2f", std::nearbyint(value * 100.0) / 100.0);
  std::string shown = text;
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  // The dot ends the zero-stripping loop, so 40.00 becomes "40." and then "40", not "4"; 12.50
  // becomes "12.5" and 0.00 becomes "0".
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  return shown;
}

}  // namespace

void ResearchListItemGroupHeadingController::OnCreated() {
  subscriptions.Listen<&ResearchListItemGroupHeadingController::OnResearchFinished>(
      Event::OnResearchFinished, onResearchFinishedListener, this);
}

void ResearchListItemGroupHeadingController::OnEnabled() {
  subscriptions.StartListening();
  if (openInfoPanelButton && !boundButton) {
    // Keeps the very button that got the listener, so OnDisabled removes the handler from it even
    // if openInfoPanelButton has been reassigned, and a repeated enable does not add a second one.
    boundButton = openInfoPanelButton;
    openClickId = boundButton->onClick.AddListener([this] { OpenInfoPanel(); });
  }
}

void ResearchListItemGroupHeadingController::OnDisabled() {
  subscriptions.StopListening();
  if (boundButton) boundButton->onClick.RemoveListener(openClickId);
  boundButton = nullptr;
  openClickId = 0;
}

void ResearchListItemGroupHeadingController::ShowInfoButton(bool shown) {
  if (openInfoPanelButton) openInfoPanelButton->Object().SetActive(shown);
}

void ResearchListItemGroupHeadingController::UpdateHeadingTextWithTiers(ResearchGroupData* group) {
  // Stored before the null check: a null group clears the remembered one, which makes
  // OpenInfoPanel do nothing, while the old text stays.
  researchGroupData = group;
  ShowInfoButton(true);
  if (!group) return;
  std::string text;
  if (!group->Tier()) {
    text = "<b>" + group->Title() + "</b>";
  } else {
    std::string kind = group->Title();
    // The nine characters of " Research" are cut to get the icon name: "Beetle Research" gives the
    // sprite "Beetle_1_1". A title without that word is used whole.
    if (const std::size_t at = kind.find(" Research"); at != std::string::npos) kind.erase(at, 9);
    text = "<sprite=\"AlienIcons\" name=\"" + kind + "_1_1\"> <b>" + group->Title() + "</b> - Tier " +
           std::to_string(group->Tier()->RuntimeValue) + " (" + TwoDecimals(group->ProgressTowardsNextTier()) + "%)";
  }
  if (descriptionText) descriptionText->SetText(text);
}

void ResearchListItemGroupHeadingController::UpdateHeadingTextWithoutTiers(ResearchGroupData* group) {
  researchGroupData = group;
  ShowInfoButton(false);
  if (group && descriptionText) descriptionText->SetText("<b>" + group->Title() + "</b>");
}

// Redraws whichever research finished. ResearchManager recalculates the tiers before it triggers
// this event, so the text reads the new tier and progress.
void ResearchListItemGroupHeadingController::OnResearchFinished(const EventParam& param) {
  (void)param;
  // Only headings given the information window show tiers.
  if (researchGroupData && infoPanel) UpdateHeadingTextWithTiers(researchGroupData);
}

void ResearchListItemGroupHeadingController::OpenInfoPanel() {
  if (!infoPanel || !researchGroupData) return;
  infoPanel->SetResearchGroupData(researchGroupData);
  infoPanel->OpenPanel();
}

}  // namespace redoubt
