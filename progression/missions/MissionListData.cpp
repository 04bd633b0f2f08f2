/*
 * Flattens the groups into one list on first use and returns that same list afterwards.
 */
#include "progression/missions/MissionListData.h"

#include "progression/missions/MissionGroupData.h"

namespace redoubt {

const std::vector<MissionData*>& MissionListData::AllMissions() const {
  if (gathered) return allMissions;
  // A flag rather than an emptiness test, so a list without missions is not walked again either.
  gathered = true;
  for (const MissionGroupData* group : missionGroups) {
    if (!group) continue;
    for (MissionData* mission : group->missions) {
      if (mission) allMissions.push_back(mission);
    }
  }
  return allMissions;
}

}  // namespace redoubt
