/*
 * Registers how missions, their groups and their lists are filled from content. Each kind gets a
 * reader function that copies authored fields into the asset; lists point to groups and groups
 * point to missions, so the structure is joined by references.
 */
#include "progression/missions/MissionContentKinds.h"

#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/content/CoreContentKinds.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionGroupData.h"
#include "progression/missions/MissionListData.h"
#include "progression/statistics/StatisticsData.h"

namespace redoubt {

void RegisterMissionContentKinds(ContentRegistry& registry) {
  // Only authored fields are read here. Progress, start date, collected flag and status keep their
  // defaults, because they change during play.
  registry.Register<MissionData>("MissionData", [](MissionData& mission, ContentReader& reader) {
    mission.label = reader.GetString("label");
    mission.description = reader.GetString("description", "");
    mission.missionType =
        reader.GetEnum<MissionType>("missionType", {{"Daily", MissionType::Daily}, {"Lifetime", MissionType::Lifetime}});
    mission.statisticsData = reader.GetRef<StatisticsData>("statisticsData");
    mission.targetValue = reader.GetDouble("targetValue");
    // Both optional references may be left out: a mission may have no predecessor, and one without
    // a required feature is not locked by UpdateStatus.
    mission.previousMission = reader.GetOptionalRef<MissionData>("previousMission");
    mission.requiredFeature = reader.GetOptionalRef<FeatureUnlockData>("requiredFeature");
    mission.rewardCurrency = reader.GetRef<CurrencyData>("rewardCurrency");
    mission.rewardAmount = reader.GetDouble("rewardAmount");
  });
  registry.Register<MissionGroupData>("MissionGroupData", [](MissionGroupData& group, ContentReader& reader) {
    group.title = reader.GetString("title");
    group.missions = reader.GetOptionalRefList<MissionData>("missions");
  });
  registry.Register<MissionListData>("MissionListData", [](MissionListData& list, ContentReader& reader) {
    // Fills the part that the list shares with other ListData kinds before adding the groups.
    ReadListData<FeatureUnlockData>(list, reader);
    list.missionGroups = reader.GetOptionalRefList<MissionGroupData>("missionGroups");
  });
}

}  // namespace redoubt
