#pragma once
// A heading in an upgrade list and the upgrades shown under it.

#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class UpgradeData;

class UpgradeGroupData final : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::string title;
  std::vector<UpgradeData*> upgrades;
};

}  // namespace redoubt
