#pragma once
// One mission's progress; missionStart is a save-file date-time text, absent until set.

#include <optional>
#include <string>

namespace redoubt {

struct MissionSaveData {
  std::string name;
  double currentProgress = 0.0;
  std::optional<std::string> missionStart;
  bool todaysDailyMission = false;
  bool rewardCollected = false;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("currentProgress", self.currentProgress);
    visit("missionStart", self.missionStart);
    visit("todaysDailyMission", self.todaysDailyMission);
    visit("rewardCollected", self.rewardCollected);
  }
};

}  // namespace redoubt
