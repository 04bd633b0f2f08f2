/*
 * Shows one research in a list: its texts, its price and, while it runs, a slider with progress
 * and time left. Research only raises a request event; the item's researchInProgress flag then
 * decides whether the slider appears. Update refreshes the progress figures at intervals and eases
 * the slider between them, and OnResearchFinished returns the entry to its idle look. The base
 * class supplies the currency and multiplier refreshes and calls the Describe methods here for the
 * texts.
 */
#include "progression/research/ResearchListItemController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/EventManager.h"
#include "core/NumberFormatter.h"
#include "core/TimeFormatter.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/research/ResearchData.h"

namespace redoubt {
namespace {

bool IsPercentage(const StatModifier& modifier) {
  return modifier.modifierType == ModifierType::Percentage || modifier.modifierType == ModifierType::PercentageOfValue;
}

// Two decimals, halves to the even neighbour, without trailing zeros ("12.5", "100").
std::string TwoDecimals(double value) {
  // Rounded before printing so that halves follow nearbyint; the format then only writes the
  // digits.
  const double rounded = std::nearbyint(value * 100.0) / 100.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", rounded);
  std::string shown = text;
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  // The point goes after the zeros and stops their removal, so "100.00" becomes "100." and then
  // "100", keeping its own zeros.
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  return shown;
}

}  // namespace

void ResearchListItemController::OnCreated() {
  PricedListItemController::OnCreated();
  subscriptions.Listen<&ResearchListItemController::OnResearchFinished>(Event::OnResearchFinished,
                                                                        onResearchFinishedListener, this);
}

void ResearchListItemController::OnEnabled() {
  PricedListItemController::OnEnabled();
  // A running research keeps its slider; only an idle entry is reset on being shown again.
  if (researchData && !researchData->researchInProgress) {
    if (progressSlider) progressSlider->SetValueWithoutNotify(0.0f);
    ShowSlider(false);
  }
}

PricedItem* ResearchListItemController::Item() const { return researchData; }

bool ResearchListItemController::Busy() const { return researchData && researchData->researchInProgress; }

void ResearchListItemController::ShowSlider(bool shown) {
  if (progressSlider) progressSlider->Object().SetActive(shown);
}

// Points the entry at an item. If its research is already running, the slider is placed at the
// current progress at once instead of gliding there from its old position. UpdateProgressText has
// to run first, as it computes that position.
void ResearchListItemController::SetData(ResearchData* data) {
  researchData = data;
  ShowData();
  if (researchData && researchData->researchInProgress) {
    ShowSlider(true);
    UpdateProgressText();
    t = 1.0f;
    if (progressSlider) progressSlider->SetValueWithoutNotify(progressSliderDelta);
  }
}

void ResearchListItemController::Research() {
  // A tap is dropped while a research runs, at the maximum level or when the price cannot be paid,
  // before the animation or the event.
  if (!researchData || Busy() || researchData->AtMaxLevel() || !EnoughCurrency()) return;
  if (listItemAnimationBehavior) listItemAnimationBehavior();
  // Carries the item and the multiplier state; no currency is taken here.
  EventManager::TriggerEvent(Event::OnResearchQueued,
                             EventParam(std::vector<EventValue>{static_cast<DataAsset*>(researchData),
                                                                std::int32_t{MultiplierState()}}));
  // Read after the event, so a start made by a listener during the call shows at once.
  if (researchData->researchInProgress) {
    ShowSlider(true);
    // Makes the next Update refresh the text immediately instead of after a full interval.
    timeElapsed = updateInterval;
  }
  UpdateListItemDescription();
}

void ResearchListItemController::OnResearchFinished(const EventParam& param) {
  // The event may concern another entry's research, so the item it carries is compared first.
  if (!researchData || param.GetAsset<ResearchData>(0) != researchData) return;
  if (progressSlider) progressSlider->SetValueWithoutNotify(0.0f);
  ShowSlider(false);
  UpdateListItemDescription();
}

void ResearchListItemController::Update(float dt) {
  timeElapsed += dt;
  if (!researchData || !researchData->researchInProgress) return;
  if (timeElapsed >= updateInterval) {
    timeElapsed = 0.0f;
    t = 0.0f;
    UpdateProgressText();
  }
  // The step is taken before the move: moved first, a frame as long as the update interval
  // would start every move from t = 0 and the slider would never leave its place.
  t += dt * 5.0f;
  if (progressSlider) {
    const float value = progressSlider->Value();
    progressSlider->SetValueWithoutNotify(value + (progressSliderDelta - value) * std::clamp(t, 0.0f, 1.0f));
  }
}

// Needs an item, which callers check first. Also sets the target that Update moves the slider
// towards.
void ResearchListItemController::UpdateProgressText() {
  progressSliderDelta = researchData->ResearchProgress();
  const double remaining =
      std::max(0.0, static_cast<double>(researchData->ResearchDuration()) - researchData->elapsedResearchDuration);
  // The fraction is cut and one second added, so 12.3 seconds left reads as 13 and the display
  // does not reach 0 while research runs.
  const long seconds = static_cast<long>(std::min(remaining, 9.0e15)) + 1;
  if (progressSliderText) {
    progressSliderText->SetText("+" + std::to_string(researchData->numResearchQueued) + " Lv (" +
                                TwoDecimals(static_cast<double>(progressSliderDelta) * 100.0) + "%, " +
                                TimeFormatter::FormatTime(seconds) + ")");
  }
}

void ResearchListItemController::DescribeItem(int count) {
  (void)count;
  headingTextString.assign("<b>")
      .append(researchData->Label())
      .append("</b> Lv. <color=yellow>")
      .append(std::to_string(researchData->Level))
      .append("</color>\n");

  const StatModifier& modifier = researchData->upgradeModifier;
  // The placeholder shows the modifier of the next level, hence Level + 1, while the value line
  // below shows what the current level gives.
  std::string shown = "<color=yellow>" +
                      NumberFormatter::FormatBigNumber(researchData->GetValueModifier(researchData->Level + 1), false) +
                      (IsPercentage(modifier) ? "%" : "") + "</color>";
  std::string description = researchData->Description();
  // The search resumes behind the inserted text, so the replacement is not scanned again; 5 is the
  // length of the placeholder.
  for (std::size_t at = description.find("%var%"); at != std::string::npos;
       at = description.find("%var%", at + shown.size())) {
    description.replace(at, 5, shown);
  }
  descriptionTextString.assign(description).append("\n");
  if (researchData->HasNumericValue()) {
    descriptionTextString.append("Value: <color=yellow>")
        .append(NumberFormatter::FormatBigNumber(researchData->CalcUpgradeValueAtLevel(researchData->Level), true))
        .append("</color> ")
        .append(researchData->unitOfMeasure)
        .append("\n");
  } else if (researchData->CurrencyValue()) {
    // Derived from the level and not from a record of payments: 50 a level at level 4 reads as
    // 200.
    descriptionTextString.append("Resources gained: <color=yellow>")
        .append(NumberFormatter::FormatBigNumber(modifier.GetModifier(0.0) * researchData->Level, true))
        .append("</color> ")
        .append(researchData->unitOfMeasure)
        .append("\n");
  } else {
    Log::Warning("researchData.UpgradableValue value may be in incorrect format for " + researchData->Name());
    descriptionTextString.assign(description).append("\n");
  }
}

void ResearchListItemController::DescribePrice(int count, double cost) {
  const CurrencyData* currency = researchData->Currency();
  // Without a currency or its value the entry reads as holding 0.
  const double held = currency && currency->Value() ? currency->Value()->RuntimeValue : 0.0;
  priceTextString = NumberFormatter::FormatBigNumber(held, true) + "/" + NumberFormatter::FormatBigNumber(cost, true);
  valueChangeTextString = ChangeText(count);
}

// Walks the modifier through the owned levels, then through the next count levels, and shows the
// latter's sum. With a formula that adds 1 to its input, Level 2 and a count of 3, the previous
// modifier is 2, the next are 3, 4 and 5, and the text shows +12.
std::string ResearchListItemController::ChangeText(int count) {
  const StatModifier& modifier = researchData->upgradeModifier;
  const bool constant = modifier.valueModifierFormulaDouble == nullptr;
  double m = 0.0;
  // Without a formula the modifier is the same at every level, so the walk is skipped.
  if (constant) {
    if (researchData->Level > 0) m = modifier.GetModifier(m);
  } else {
    for (int i = 0; i < researchData->Level; ++i) m = modifier.GetModifier(m);
  }
  prevUpgradeModifier = m;
  totalUpgradeModifier = 0.0;
  if (constant) {
    upcomingUpgradeModifier = modifier.GetModifier(0.0);
    // Equal steps need no walk: 4 a level for 3 levels is 12.
    totalUpgradeModifier = count > 0 ? upcomingUpgradeModifier * count : 0.0;
  } else {
    for (int i = 0; i < count; ++i) {
      m = modifier.GetModifier(m);
      upcomingUpgradeModifier = m;
      totalUpgradeModifier += m;
    }
  }
  std::string prefix;
  double shown = totalUpgradeModifier;
  switch (modifier.operationType) {
    case OperationType::Add:
      prefix = "+";
      break;
    case OperationType::Substract:
      prefix = "-";
      break;
    case OperationType::Multiply:
      break;
    case OperationType::UseFormula:
      // The sign comes from the total; a total of 0 reads like any change that adds nothing.
      prefix = totalUpgradeModifier < 0.0 ? "-" : "+";
      // The prefix already carries the sign, so a total of -6 reads "-6" and not "--6".
      shown = std::fabs(totalUpgradeModifier);
      break;
  }
  std::string text = prefix + NumberFormatter::FormatBigNumber(shown, true);
  if (IsPercentage(modifier)) text += "%";
  return text;
}

}  // namespace redoubt
