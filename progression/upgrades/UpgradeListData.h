#pragma once
// One top tab of the bottom menu's upgrades: its groups of upgrades, shown once the list's
// feature (if any) is unlocked.

#include <vector>

#include "core/ListData.h"

namespace redoubt {

class UpgradeGroupData;

class UpgradeListData final : public ListData {
 public:
  using ListData::ListData;

  std::vector<UpgradeGroupData*> upgradeGroups;
};

}  // namespace redoubt
