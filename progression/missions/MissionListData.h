#pragma once
// The daily or the lifetime missions; the title labels its tab of the missions window. Lists,
// groups and missions are walked in that order, which is also the save order.

#include <vector>

#include "core/ListData.h"

namespace redoubt {

class MissionData;
class MissionGroupData;

class MissionListData : public ListData {
 public:
  using ListData::ListData;

  // Every mission of every group, in list order.
  // Every mission of every group, in order. The groups are authored and never change while the
  // game runs, so the list is gathered once (a statistic that changes every frame asks for it).
  const std::vector<MissionData*>& AllMissions() const;

  std::vector<MissionGroupData*> missionGroups;

 private:
  mutable std::vector<MissionData*> allMissions;
  mutable bool gathered = false;
};

}  // namespace redoubt
