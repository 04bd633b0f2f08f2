#pragma once
// Rewards shown to the player and not yet collected when the game was saved: the prestige
// window's medals and the offline window's estimate. A later start offers them again, so a quit
// or a crash while such a window is open loses nothing. Absent in files written before it
// existed, which load with nothing pending.

#include <optional>
#include <vector>

#include "records/ResearchMaterialSaveData.h"

namespace redoubt {

struct PendingRewardSaveData {
  double prestigeReward = 0.0;  // medals of the fall (or falls) not collected; 0: none
  bool prestigeNewMaxWaveReached = false;
  double prestigeRunSeconds = 0.0;  // seconds played in the run that fell
  bool offlineRewardPending = false;
  double offlineTimeAway = 0.0;  // seconds, as the window shows them (uncapped)
  double offlineRewardMoney = 0.0;
  double offlineRewardExperience = 0.0;
  int offlineAttackersKilled = 0;
  int offlineWavesCleared = 0;
  // Keyed by the material's description, as the window lists them.
  std::optional<std::vector<ResearchMaterialSaveData>> offlineResearchResourceReward;

  bool Empty() const { return !(prestigeReward > 0.0) && !offlineRewardPending; }

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("prestigeReward", self.prestigeReward);
    visit("prestigeNewMaxWaveReached", self.prestigeNewMaxWaveReached);
    visit("prestigeRunSeconds", self.prestigeRunSeconds);
    visit("offlineRewardPending", self.offlineRewardPending);
    visit("offlineTimeAway", self.offlineTimeAway);
    visit("offlineRewardMoney", self.offlineRewardMoney);
    visit("offlineRewardExperience", self.offlineRewardExperience);
    visit("offlineAttackersKilled", self.offlineAttackersKilled);
    visit("offlineWavesCleared", self.offlineWavesCleared);
    visit("offlineResearchResourceReward", self.offlineResearchResourceReward);
  }
};

}  // namespace redoubt
