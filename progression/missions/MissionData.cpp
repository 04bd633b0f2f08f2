/*
 * Holds the rules by which a mission gains progress and changes status. A statistic's change goes
 * through ApplyProgress, which caps it at the target and then lets UpdateStatus derive the status
 * from feature, progress and collected flag.
 */
#include "progression/missions/MissionData.h"

#include <cstdint>

#include "core/DoubleVariable.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/missions/MissionDates.h"
#include "progression/statistics/StatisticsData.h"

namespace redoubt {

bool MissionData::IsTodaysDailyMission(const DateTime& today) const {
  return TodaysDailyMission && missionStart && MissionDay(*missionStart) == MissionDay(today);
}

// Leaves missionStart and the drawn flag to the caller, and sets Unlocked without looking at
// requiredFeature, so it suits only missions that are not locked.
void MissionData::ResetOnNewDay() {
  CurrentProgress = 0.0;
  rewardCollected = false;
  missionStatus = MissionStatus::Unlocked;
}

void MissionData::ApplyProgress(const EventParam& param, StatOperation operation) {
  VariableBase* stat = statisticsData ? statisticsData->Stat() : nullptr;
  std::optional<double> change;
  if (dynamic_cast<IntVariable*>(stat)) {
    if (const auto* value = param.TryGet<std::int32_t>(1)) change = *value;
  } else if (dynamic_cast<FloatVariable*>(stat)) {
    if (const auto* value = param.TryGet<float>(1)) change = *value;
  } else if (dynamic_cast<DoubleVariable*>(stat)) {
    if (const auto* value = param.TryGet<double>(1)) change = *value;
  }
  if (!change) return;
  if (operation == StatOperation::Add) {
    CurrentProgress += *change;
  } else if (operation == StatOperation::Set) {
    CurrentProgress = *change;
  }
  // The cap lets UpdateStatus test for equality: at 95 of 100, adding 10 gives 105, which is cut
  // to 100 and becomes Finished.
  if (CurrentProgress >= targetValue) {
    CurrentProgress = targetValue;
    UpdateStatus();
  }
}

void MissionData::UpdateStatus() {
  if (!requiredFeature || requiredFeature->unlocked) {
    missionStatus = MissionStatus::Unlocked;
    if (CurrentProgress < targetValue) {
      missionStatus = MissionStatus::InProgress;
    } else if (CurrentProgress == targetValue) {
      missionStatus = MissionStatus::Finished;
    }
  } else {
    missionStatus = MissionStatus::Locked;
  }
  // Comes last so that a collected reward overrides every other status, even Locked.
  if (rewardCollected) missionStatus = MissionStatus::RewardCollected;
}

}  // namespace redoubt
