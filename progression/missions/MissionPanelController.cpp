/*
 * Fills the missions window from the current status of the missions. Opening the window or
 * switching tabs destroys the entries on show and creates new ones, so only the list of the shown
 * tab holds entries. An entry calls back when its mission is complete; it is then removed, the
 * menu markers are checked and the tab is filled again. The claim area follows from the number of
 * daily entries left and the collected flag. Claiming only raises an event: nothing is paid here.
 */
#include "progression/missions/MissionPanelController.h"

#include <algorithm>

#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "core/interfaces/IWindows.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionListData.h"
#include "progression/missions/MissionListItemController.h"
#include "progression/missions/MissionManager.h"

namespace redoubt {

namespace {

// Any other status, RewardCollected among them, gets no entry. With today's three missions
// collected, finished and in progress, the daily tab shows two.
bool Listed(const MissionData& mission) {
  return mission.missionStatus == MissionStatus::Unlocked || mission.missionStatus == MissionStatus::InProgress ||
         mission.missionStatus == MissionStatus::Finished;
}

void SetActive(SceneObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

MissionPanelController::MissionPanelController(const Definition& definition)
    : missionListItemTemplate(definition.missionListItemTemplate),
      tabButtonTemplate(definition.tabButtonTemplate),
      tabButtonGroup(definition.tabButtonGroup),
      tabButtonPanel(definition.tabButtonPanel),
      panelContent(definition.panelContent),
      newIconMenuPanel(definition.newIconMenuPanel),
      newIconHamburger(definition.newIconHamburger),
      dailyMissionsCompleteText(definition.dailyMissionsCompleteText),
      dailyMissionRewardText(definition.dailyMissionRewardText),
      dailyMissionsCompleteRewardPanel(definition.dailyMissionsCompleteRewardPanel),
      allDailyMissionRewardCollected(definition.allDailyMissionRewardCollected),
      doubleResources(definition.doubleResources),
      showAdButton(definition.showAdButton),
      disableAds(definition.disableAds),
      dailyMissions(definition.dailyMissions),
      lifetimeMissions(definition.lifetimeMissions),
      rewardForCompletingAllDailyMissions(definition.rewardForCompletingAllDailyMissions),
      missionManager(definition.missionManager),
      claimButton(definition.claimButton),
      closeButton(definition.closeButton),
      windows(definition.windows) {}

// The ad listener is only set up here; OnEnabled and OnDisabled switch it on and off. Button
// handlers are added here and not in OnEnabled, where every new enabling would add them again and
// one click would claim twice.
void MissionPanelController::OnCreated() {
  subscriptions.Listen<&MissionPanelController::OnDailyMissionAdRewardAwarded>(
      Event::OnDailyMissionAdRewardAwarded, onDailyMissionAdRewardAwardedListener, this);
  if (claimButton) claimButton->onClick.AddListener([this] { CollectDailyMissionReward(); });
  if (closeButton) closeButton->onClick.AddListener([this] {
    if (windows) windows->Close(Object());
  });
  // The claim and close buttons are already bound at this point, so they work without tabs. Code
  // added below this line is skipped when there is no tab template.
  if (!tabButtonTemplate) return;
  const MissionListData* lists[] = {dailyMissions, lifetimeMissions};
  // Index 0 is daily and 1 is lifetime. The order matters twice: the handler picks the tab by
  // index, and OpenPanel takes the first button as the daily one.
  for (std::size_t i = 0; i < 2; ++i) {
    SceneObject& button = GetScene().Instantiate(*tabButtonTemplate, {}, 0.0f, tabButtonPanel);
    auto* toggle = button.GetComponent<Toggle>();
    if (auto* label = button.GetComponentInChildren<Text>(); label && lists[i]) label->SetText(lists[i]->Title());
    if (!toggle) continue;
    if (tabButtonGroup) toggle->SetGroup(tabButtonGroup);
    toggle->onValueChanged.AddListener([this, i](bool on) {
      // A toggle reports going off as well as on. Acting on both would fill the list twice for one
      // switch and could leave the wrong tab on show.
      if (!on) return;
      if (i == 0) {
        PopulateDailyTab();
      } else {
        PopulateLifetimeTab();
      }
    });
    tabButtons.push_back(toggle);
  }
}

void MissionPanelController::OnEnabled() { subscriptions.StartListening(); }

void MissionPanelController::OnDisabled() { subscriptions.StopListening(); }

void MissionPanelController::OpenPanel() {
  // A missing disableAds variable counts as ads being allowed.
  SetActive(showAdButton, !(disableAds && disableAds->RuntimeValue));
  SceneObject* root = Object().Parent() ? Object().Parent() : &Object();
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue{root}));
  // The daily tab is always shown first, even when its button was already on.
  if (!tabButtons.empty()) tabButtons.front()->SetIsOnWithoutNotify(true);
  // Setting the first toggle without notification runs no handlers, so the others are turned off
  // by hand. Their handlers stay silent too, and the list is filled once, by the call below.
  if (tabButtonGroup && !tabButtons.empty()) {
    for (Toggle* other : tabButtons) {
      if (other != tabButtons.front()) other->SetIsOnWithoutNotify(false);
    }
  }
  PopulateDailyTab();
}

void MissionPanelController::DestroyAllEntries() {
  for (auto* entries : {&dailyMissionListItems, &lifetimeMissionListItems}) {
    for (SceneObject* entry : *entries) {
      // Off at once: the destruction waits for the end of the frame, the entry must not.
      entry->SetActive(false);
      GetScene().Destroy(*entry);
    }
    // The pointers must go now, since they would dangle once the objects are really destroyed.
    entries->clear();
  }
}

SceneObject* MissionPanelController::CreateEntry(MissionData& mission) {
  if (!missionListItemTemplate) return nullptr;
  SceneObject& entry = GetScene().Instantiate(*missionListItemTemplate, {}, 0.0f, panelContent);
  auto* item = entry.GetComponent<MissionListItemController>();
  // An entry without the controller is still returned, so the caller lists it and it gets
  // destroyed with the others.
  if (!item) return &entry;
  item->SetData(&mission);
  item->dailyMissionCompleteDelegate = [this](SceneObject& done) { OnDailyEntryComplete(done); };
  item->lifetimeMissionCompleteDelegate = [this](SceneObject& done) { OnLifetimeEntryComplete(done); };
  return &entry;
}

// The entry count decides the claim area. With two of three missions collected, one entry remains
// and the area stays hidden; once the third is collected the count is 0 and the area appears.
void MissionPanelController::PopulateDailyTab() {
  DestroyAllEntries();
  if (missionManager) {
    for (MissionData* mission : missionManager->TodaysDailyMissions()) {
      if (!Listed(*mission)) continue;
      if (SceneObject* entry = CreateEntry(*mission)) dailyMissionListItems.push_back(entry);
    }
  }
  UpdateClaimArea(dailyMissionListItems.size());
}

void MissionPanelController::PopulateLifetimeTab() {
  DestroyAllEntries();
  if (lifetimeMissions) {
    for (MissionData* mission : lifetimeMissions->AllMissions()) {
      if (!Listed(*mission)) continue;
      // A chain shows one step at a time. If the first mission is Finished and the second already
      // Unlocked, only the first is listed until its reward is collected; then the second takes
      // its place.
      if (mission->previousMission && mission->previousMission->missionStatus != MissionStatus::RewardCollected) {
        continue;
      }
      if (SceneObject* entry = CreateEntry(*mission)) lifetimeMissionListItems.push_back(entry);
    }
  }
  // The claim area belongs to the daily tab and would otherwise stay on show under the lifetime
  // list.
  SetActive(dailyMissionsCompleteText, false);
  SetActive(dailyMissionsCompleteRewardPanel, false);
}

// Three outcomes: entries left hides both parts, none left with the bonus collected shows the
// text, and none left with the bonus open shows the reward panel.
void MissionPanelController::UpdateClaimArea(std::size_t activeDailyEntries) {
  if (activeDailyEntries > 0) {
    SetActive(dailyMissionsCompleteText, false);
    SetActive(dailyMissionsCompleteRewardPanel, false);
    return;
  }
  if (allDailyMissionRewardCollected && allDailyMissionRewardCollected->RuntimeValue) {
    SetActive(dailyMissionsCompleteText, true);
    SetActive(dailyMissionsCompleteRewardPanel, false);
    return;
  }
  // This doubles the displayed amount only. A bonus of 5 is shown as 10 with the (x2) note, while
  // the variable keeps 5.
  const bool doubled = doubleResources && doubleResources->RuntimeValue;
  double reward = rewardForCompletingAllDailyMissions ? rewardForCompletingAllDailyMissions->RuntimeValue : 0;
  if (doubled) reward *= 2.0;
  if (dailyMissionRewardText) {
    dailyMissionRewardText->SetText("Daily mission completion reward:\n<sprite=\"CurrencyIcons\" name=\"Star Active\"> "
                                    "<color=yellow>" +
                                    NumberFormatter::FormatBigNumber(reward, true) + (doubled ? " (x2)" : "") +
                                    "</color>\n");
  }
  SetActive(dailyMissionsCompleteRewardPanel, true);
  SetActive(dailyMissionsCompleteText, false);
}

// One Finished mission in either list keeps both markers as they are. This method only hides them,
// and an unclaimed daily bonus does not count as ready.
void MissionPanelController::HideMarkersIfNothingIsReady() {
  int ready = 0;
  for (const MissionListData* list : {dailyMissions, lifetimeMissions}) {
    if (!list) continue;
    for (const MissionData* mission : list->AllMissions()) {
      if (mission->missionStatus == MissionStatus::Finished) ++ready;
    }
  }
  if (ready > 0) return;
  SetActive(newIconMenuPanel, false);
  SetActive(newIconHamburger, false);
}

// The entry leaves the list before it is destroyed, so the refill at the end does not destroy it a
// second time.
void MissionPanelController::OnDailyEntryComplete(SceneObject& entry) {
  const auto found = std::find(dailyMissionListItems.begin(), dailyMissionListItems.end(), &entry);
  if (found != dailyMissionListItems.end()) dailyMissionListItems.erase(found);
  entry.SetActive(false);
  GetScene().Destroy(entry);
  UpdateClaimArea(dailyMissionListItems.size());
  HideMarkersIfNothingIsReady();
  PopulateDailyTab();
}

void MissionPanelController::OnLifetimeEntryComplete(SceneObject& entry) {
  const auto found = std::find(lifetimeMissionListItems.begin(), lifetimeMissionListItems.end(), &entry);
  if (found != lifetimeMissionListItems.end()) lifetimeMissionListItems.erase(found);
  entry.SetActive(false);
  GetScene().Destroy(entry);
  HideMarkersIfNothingIsReady();
  // Filling again lets the next mission of the chain appear, provided the completed one is
  // RewardCollected by now.
  PopulateLifetimeTab();
}

// The area is worked out again right after the event, so it shows the bonus as collected only if a
// listener has set the flag by the time TriggerEvent returns.
void MissionPanelController::CollectDailyMissionReward() {
  EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
  UpdateClaimArea(dailyMissionListItems.size());
}

// The event's parameter is not needed: entry count and collected flag decide what is shown.
void MissionPanelController::OnDailyMissionAdRewardAwarded(const EventParam&) {
  UpdateClaimArea(dailyMissionListItems.size());
}

}  // namespace redoubt
