/*
 * Shows one mission and pays its reward. SetData chooses the mission and draws it; after that,
 * each statistic change heard while enabled redraws the entry from the mission's current state.
 * The collect button leads to CollectReward, which marks the mission, pays the currency, raises
 * the events and finally tells the owner through the delegate for that mission type.
 */
#include "progression/missions/MissionListItemController.h"

#include <cstdio>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/NumberFormatter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/missions/MissionData.h"

namespace redoubt {

namespace {

// A reward as a plain number: whole amounts without a fraction, never in big-number notation.
std::string PlainNumber(double value) {
  char text[64];
  // The g format drops trailing zeros, so 1500.0 becomes "1500" and 2.5 stays "2.5".
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

}  // namespace

MissionListItemController::MissionListItemController(const Definition& definition)
    : headingText(definition.headingText),
      descriptionText(definition.descriptionText),
      collectRewardButton(definition.collectRewardButton),
      valueBackgroundImage(definition.valueBackgroundImage),
      currencyIcon(definition.currencyIcon),
      rewardValueText(definition.rewardValueText),
      progressSlider(definition.progressSlider),
      progressSliderText(definition.progressSliderText) {}

void MissionListItemController::OnCreated() {
  subscriptions.Listen<&MissionListItemController::OnStatChanged>(Event::OnStatChanged, onStatChangedListener, this);
  // The handler captures this, so the button must not call it after the entry is gone.
  if (collectRewardButton) collectRewardButton->onClick.AddListener([this] { CollectReward(); });
}

void MissionListItemController::OnEnabled() { subscriptions.StartListening(); }

void MissionListItemController::OnDisabled() { subscriptions.StopListening(); }

// Passing null detaches the mission but leaves the last drawn texts in place, since the redraw
// returns early.
void MissionListItemController::SetData(MissionData* mission) {
  missionData = mission;
  UpdateListItemDescription();
}

// Redraws whatever statistic changed, without comparing it with the mission's own.
void MissionListItemController::OnStatChanged(const EventParam&) { UpdateListItemDescription(); }

void MissionListItemController::UpdateListItemDescription() {
  if (!missionData) return;
  const MissionData& mission = *missionData;
  headingTextString = "<b>" + mission.label + "</b>\n";
  descriptionTextString = mission.description;
  if (headingText) headingText->AssignText(headingTextString);
  if (descriptionText) descriptionText->AssignText(descriptionTextString);
  if (progressSlider) {
    // Set without notifying, so drawing does not look like input from the player. A progress of 25
    // out of 100 gives 0.25, and a target of zero gives 0 instead of a division by zero.
    progressSlider->SetValueWithoutNotify(
        mission.targetValue > 0.0 ? static_cast<float>(mission.CurrentProgress / mission.targetValue) : 0.0f);
  }
  progressTextString = NumberFormatter::FormatBigNumber(mission.CurrentProgress, true) + "/" +
                       NumberFormatter::FormatBigNumber(mission.targetValue, true) + "\n";
  if (progressSliderText) progressSliderText->AssignText(progressTextString);
  if (rewardValueText) rewardValueText->AssignText(PlainNumber(mission.rewardAmount));
  // This one flag drives the button, the icon and the background, so a mission whose reward is
  // already collected looks inactive again.
  const bool finished = mission.missionStatus == MissionStatus::Finished;
  if (collectRewardButton) collectRewardButton->SetInteractable(finished);
  if (currencyIcon && mission.rewardCurrency) {
    currencyIcon->SetSprite(finished ? mission.rewardCurrency->activeSprite : mission.rewardCurrency->inactiveSprite);
  }
  if (valueBackgroundImage) {
    valueBackgroundImage->SetColor(finished ? activePriceBackgroundColor : inactivePriceBackgroundColor);
  }
}

void MissionListItemController::CollectReward() {
  if (!missionData || missionData->missionStatus != MissionStatus::Finished) return;
  MissionData& mission = *missionData;
  // Marked before anything is paid or announced: a second click, or a handler that calls back in,
  // then fails the Finished test above.
  mission.rewardCollected = true;
  mission.UpdateStatus();
  if (mission.rewardCurrency && mission.rewardCurrency->value) {
    mission.rewardCurrency->value->RuntimeValue += mission.rewardAmount;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged,
                               EventParam(EventValue{static_cast<DataAsset*>(mission.rewardCurrency)}));
  }
  // An enabled entry also hears this event itself, which is how it gets redrawn as collected.
  EventManager::TriggerEvent(Event::OnStatChanged, EventParam(std::vector<EventValue>{
                                                       std::string("Stars Collected"), mission.rewardAmount,
                                                       StatOperation::Add}));
  // Called last, so the owner finds the reward paid and the status already changed.
  const auto& notify =
      mission.missionType == MissionType::Daily ? dailyMissionCompleteDelegate : lifetimeMissionCompleteDelegate;
  if (notify) notify(Object());
}

}  // namespace redoubt
