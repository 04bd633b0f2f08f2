#pragma once
// Every statistics group of the game: what the statistics manager applies, saves and loads.

#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class StatisticsGroupData;

class StatisticsGroupListData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::vector<StatisticsGroupData*>& StatisticsGroups() const { return statisticsGroups; }

  std::vector<StatisticsGroupData*> statisticsGroups;
};

}  // namespace redoubt
