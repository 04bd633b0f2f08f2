#pragma once
// A group of missions; for lifetime missions one chain, in chain order.

#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class MissionData;

class MissionGroupData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::string title;
  std::vector<MissionData*> missions;
};

}  // namespace redoubt
