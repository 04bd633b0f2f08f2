/*
 * Copies mission state between the mission assets and the save record when the game raises its
 * save and load events. Both controllers bind a handler when created and start or stop listening
 * as they are enabled or disabled. Missions are matched to saved entries by name, so renaming a
 * mission cuts it off from its saved progress.
 */
#include "progression/missions/MissionSaveControllers.h"

#include "core/BoolVariable.h"
#include "core/EventParam.h"
#include "platform/Log.h"
#include "progression/missions/MissionData.h"
#include "core/DateTimeText.h"
#include "progression/missions/MissionDates.h"
#include "progression/missions/MissionListData.h"
#include "records/SaveData.h"
#include "records/SaveSection.h"

namespace redoubt {

void MissionSaveController::OnCreated() {
  subscriptions.Listen<&MissionSaveController::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
}

void MissionSaveController::OnEnabled() { subscriptions.StartListening(); }

void MissionSaveController::OnDisabled() { subscriptions.StopListening(); }

void MissionSaveController::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) return;
  // The flag lives in the root record, outside the missions section, and is skipped when no
  // variable was given.
  if (allDailyMissionRewardCollected) saveData->allDailyMissionRewardCollected = allDailyMissionRewardCollected->RuntimeValue;
  auto& entries = OpenSaveSection(saveData->missions);
  for (const MissionListData* list : missionListData) {
    if (!list) continue;
    for (const MissionData* mission : list->AllMissions()) {
      SaveSectionEntry(entries, mission->Name(), [mission](MissionSaveData& entry) {
        entry.currentProgress = mission->CurrentProgress;
        // A mission without a start is saved with no date at all, which loading tells apart from a
        // date it cannot parse.
        entry.missionStart = mission->missionStart
                                 ? std::optional<std::string>(FormatDateTimeText(*mission->missionStart))
                                 : std::nullopt;
        entry.rewardCollected = mission->rewardCollected;
        entry.todaysDailyMission = mission->TodaysDailyMission;
      });
    }
  }
}

void MissionLoadController::OnCreated() {
  subscriptions.Listen<&MissionLoadController::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void MissionLoadController::OnEnabled() { subscriptions.StartListening(); }

void MissionLoadController::OnDisabled() { subscriptions.StopListening(); }

void MissionLoadController::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) return;
  if (allDailyMissionRewardCollected) allDailyMissionRewardCollected->RuntimeValue = saveData->allDailyMissionRewardCollected;
  // The flag above is already restored, so a save without a missions section still brings it back
  // while the missions keep their current values.
  if (!saveData->missions) return;
  for (const MissionListData* list : missionListData) {
    if (!list) continue;
    for (MissionData* mission : list->AllMissions()) {
      // The scan does not stop at a match, so with two entries of one name the later one wins. A
      // mission with no entry is left untouched.
      for (const MissionSaveData& entry : *saveData->missions) {
        if (entry.name != mission->Name()) continue;
        mission->CurrentProgress = entry.currentProgress;
        mission->rewardCollected = entry.rewardCollected;
        mission->TodaysDailyMission = entry.todaysDailyMission;
        // Cleared first, so a date from before the load cannot survive an entry that has none.
        mission->missionStart.reset();
        if (entry.missionStart) {
          mission->missionStart = ParseDateTimeText(*entry.missionStart);
          if (!mission->missionStart) {
            Log::Warning("Mission \"" + mission->Name() + "\": the saved missionStart \"" + *entry.missionStart +
                         "\" is not a date; the mission counts as not drawn today.");
          }
        }
        // A mission counts as today's only together with a start date: an entry with
        // todaysDailyMission true but a missing or unreadable date ends up false.
        if (!mission->missionStart) mission->TodaysDailyMission = false;
      }
    }
  }
}

}  // namespace redoubt
