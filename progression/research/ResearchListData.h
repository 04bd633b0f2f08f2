#pragma once
// One top tab of the bottom menu's research: its groups, shown once the list's feature (if any)
// is unlocked. The list titled "Alien" is the one whose groups have tiers.

#include <vector>

#include "core/ListData.h"

namespace redoubt {

class ResearchGroupData;

class ResearchListData final : public ListData {
 public:
  using ListData::ListData;

  std::vector<ResearchGroupData*> researchGroups;
};

}  // namespace redoubt
