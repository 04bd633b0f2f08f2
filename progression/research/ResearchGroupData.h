#pragma once
// A heading of a research list and the research shown under it. Groups of the list titled
// "Alien" have tiers: every 200 levels researched in the group raise its tier by one, and each
// tier above the first adds one to the research resources its attacker kind drops.

#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class IntVariable;
class ResearchData;

class ResearchGroupData final : public DataAsset {
 public:
  static constexpr int levelsPerTier = 200;

  using DataAsset::DataAsset;

  // Sums the group's levels and sets the tier and the drop modifier from it (groups without a
  // tier value are left alone).
  void RecalculateResearchTiers();
  // How far the group is towards its next tier, in percent.
  float ProgressTowardsNextTier() const;

  const std::string& Title() const { return title; }
  IntVariable* Tier() const { return tier; }
  IntVariable* ResearchResourceDropModifier() const { return researchResourceDropModifier; }
  const std::vector<ResearchData*>& Research() const { return research; }

  std::string title;
  IntVariable* tier = nullptr;
  IntVariable* researchResourceDropModifier = nullptr;
  std::vector<ResearchData*> research;
  int totalReserachLevelsInGroup = 0;
};

}  // namespace redoubt
