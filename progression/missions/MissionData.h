#pragma once
// One mission: a goal on a statistic that pays its reward once the player collects it. Daily
// missions are drawn per calendar day; lifetime missions stand in chains, each listed once its
// predecessor was collected.

#include <optional>
#include <string>

#include "core/DataAsset.h"
#include "core/StatOperation.h"
#include "platform/Clock.h"

namespace redoubt {

class CurrencyData;
class EventParam;
class FeatureUnlockData;
class StatisticsData;

enum class MissionType { Daily = 0, Lifetime = 1 };

enum class MissionStatus { Locked = 0, Unlocked = 1, InProgress = 2, Finished = 3, RewardCollected = 4 };

class MissionData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  // Drawn for the day of today (a calendar date, compared in the offsets each was taken in).
  bool IsTodaysDailyMission(const DateTime& today) const;
  bool IsntTodaysDailyMission(const DateTime& today) const { return !IsTodaysDailyMission(today); }
  void ResetOnNewDay();
  // Reads the change as the statistic's own kind of value (element 1 of an OnStatChanged
  // payload); a missing statistic or a value of another kind leaves the progress as it was.
  void ApplyProgress(const EventParam& param, StatOperation operation);
  void UpdateStatus();

  const std::string& Label() const { return label; }
  const std::string& Description() const { return description; }
  MissionType GetMissionType() const { return missionType; }
  MissionStatus GetMissionStatus() const { return missionStatus; }
  StatisticsData* GetStatisticsData() const { return statisticsData; }
  double TargetValue() const { return targetValue; }
  MissionData* PreviousMission() const { return previousMission; }
  FeatureUnlockData* RequiredFeature() const { return requiredFeature; }
  CurrencyData* RewardCurrency() const { return rewardCurrency; }
  double RewardAmount() const { return rewardAmount; }
  const std::optional<DateTime>& MissionStart() const { return missionStart; }
  void SetMissionStart(std::optional<DateTime> value) { missionStart = value; }
  bool RewardCollected() const { return rewardCollected; }
  void SetRewardCollected(bool value) { rewardCollected = value; }

  std::string label;
  std::string description;
  MissionType missionType = MissionType::Daily;
  MissionStatus missionStatus = MissionStatus::Locked;  // derived, never saved
  StatisticsData* statisticsData = nullptr;
  double targetValue = 0.0;
  MissionData* previousMission = nullptr;
  FeatureUnlockData* requiredFeature = nullptr;
  double CurrentProgress = 0.0;
  // Absent until the mission is first drawn.
  std::optional<DateTime> missionStart;
  CurrencyData* rewardCurrency = nullptr;
  double rewardAmount = 0.0;
  bool rewardCollected = false;
  bool TodaysDailyMission = false;
};

}  // namespace redoubt
