/*
 * Declares the component that turns mission statuses into list entries and a claim area. A
 * Definition supplies the scene parts and shared variables, which are copied into fields of the
 * same names. Tab buttons are made once on creation, while entries are made anew each time a tab
 * is filled. The claim area depends on the daily entry count, so it is updated after that list
 * changes.
 */
#pragma once
// The missions window: a daily and a lifetime tab, one entry per mission the player can work
// on or collect, and the claim area for the bonus of a finished day.

#include <vector>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class Button;
class IntVariable;
class IWindows;
class MissionListData;
class MissionManager;
class SceneObject;
class Text;
class Toggle;
class ToggleGroup;

class MissionPanelController : public Component {
 public:
  // Parts left null are skipped where they are used, except tabButtonPanel and panelContent, which
  // go straight to Instantiate as the parent.
  struct Definition {
    const SceneObject* missionListItemTemplate = nullptr;
    const SceneObject* tabButtonTemplate = nullptr;
    ToggleGroup* tabButtonGroup = nullptr;
    SceneObject* tabButtonPanel = nullptr;
    SceneObject* panelContent = nullptr;
    SceneObject* newIconMenuPanel = nullptr;
    SceneObject* newIconHamburger = nullptr;
    SceneObject* dailyMissionsCompleteText = nullptr;
    Text* dailyMissionRewardText = nullptr;
    SceneObject* dailyMissionsCompleteRewardPanel = nullptr;
    BoolVariable* allDailyMissionRewardCollected = nullptr;
    BoolVariable* doubleResources = nullptr;
    SceneObject* showAdButton = nullptr;
    BoolVariable* disableAds = nullptr;
    MissionListData* dailyMissions = nullptr;
    MissionListData* lifetimeMissions = nullptr;
    IntVariable* rewardForCompletingAllDailyMissions = nullptr;
    // Which daily missions are today's (the day in force is the manager's).
    const MissionManager* missionManager = nullptr;
    Button* claimButton = nullptr;
    Button* closeButton = nullptr;
    IWindows* windows = nullptr;
  };

  MissionPanelController() = default;
  explicit MissionPanelController(const Definition& definition);

  // Bound to the menu's missions button.
  void OpenPanel();
  // Bound to the claim button.
  void CollectDailyMissionReward();
  void OnDailyMissionAdRewardAwarded(const EventParam& param);

  // Filling either tab first destroys the entries of both.
  void PopulateDailyTab();
  void PopulateLifetimeTab();
  // Zero means that no daily mission is left to work on or collect, which opens the claim area.
  void UpdateClaimArea(std::size_t activeDailyEntries);
  void HideMarkersIfNothingIsReady();

  const SceneObject* missionListItemTemplate = nullptr;
  const SceneObject* tabButtonTemplate = nullptr;
  ToggleGroup* tabButtonGroup = nullptr;
  SceneObject* tabButtonPanel = nullptr;
  SceneObject* panelContent = nullptr;
  SceneObject* newIconMenuPanel = nullptr;
  SceneObject* newIconHamburger = nullptr;
  SceneObject* dailyMissionsCompleteText = nullptr;
  Text* dailyMissionRewardText = nullptr;
  SceneObject* dailyMissionsCompleteRewardPanel = nullptr;
  BoolVariable* allDailyMissionRewardCollected = nullptr;
  BoolVariable* doubleResources = nullptr;
  SceneObject* showAdButton = nullptr;
  BoolVariable* disableAds = nullptr;
  MissionListData* dailyMissions = nullptr;
  MissionListData* lifetimeMissions = nullptr;
  IntVariable* rewardForCompletingAllDailyMissions = nullptr;
  const MissionManager* missionManager = nullptr;
  Button* claimButton = nullptr;
  Button* closeButton = nullptr;
  IWindows* windows = nullptr;
  // The daily toggle comes first; OpenPanel relies on it.
  std::vector<Toggle*> tabButtons;
  // Entries on show in the daily tab. The scene destroys the objects; these pointers only track
  // them, and the size drives the claim area.
  std::vector<SceneObject*> dailyMissionListItems;
  std::vector<SceneObject*> lifetimeMissionListItems;
  EventSubscriptions subscriptions;
  EventListener onDailyMissionAdRewardAwardedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void DestroyAllEntries();
  // Gives null without an entry template. The caller must add the result to one of the lists, or
  // DestroyAllEntries will not find it.
  SceneObject* CreateEntry(class MissionData& mission);
  // Called through the delegate that CreateEntry sets on the entry, so the entry passed in may
  // still be running its own code.
  void OnDailyEntryComplete(SceneObject& entry);
  void OnLifetimeEntryComplete(SceneObject& entry);
};

}  // namespace redoubt
