#include "progression/missions/MissionListData.h"

#include "progression/missions/MissionGroupData.h"

namespace redoubt {

std::vector<MissionData*> MissionListData::AllMissions() const {
  std::vector<MissionData*> all;
  for (const MissionGroupData* group : missionGroups) {
    if (!group) continue;
    for (MissionData* mission : group->missions) {
      if (mission) all.push_back(mission);
    }
  }
  return all;
}

}  // namespace redoubt
