#include "progression/research/ResearchGroupData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/IntVariable.h"
#include "progression/research/ResearchData.h"

namespace redoubt {

void ResearchGroupData::RecalculateResearchTiers() {
  if (!tier) return;
  // Summed wide: a group of many items at the level bound would pass the int range.
  std::int64_t total = 0;
  for (const ResearchData* item : research) {
    if (item) total += item->Level;
  }
  totalReserachLevelsInGroup = static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
  const int k = totalReserachLevelsInGroup / levelsPerTier;
  tier->RuntimeValue = k + 1;
  if (researchResourceDropModifier) researchResourceDropModifier->RuntimeValue = k;
}

float ResearchGroupData::ProgressTowardsNextTier() const {
  return static_cast<float>(totalReserachLevelsInGroup % levelsPerTier) / static_cast<float>(levelsPerTier) * 100.0f;
}

}  // namespace redoubt
