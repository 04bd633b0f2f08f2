#pragma once
// A heading of the statistics panel and its statistics in display order.

#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class StatisticsData;

class StatisticsGroupData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::string& Label() const { return label; }
  std::vector<StatisticsData*>& Statistics() { return statistics; }
  const std::vector<StatisticsData*>& Statistics() const { return statistics; }

  std::string label;
  std::vector<StatisticsData*> statistics;
};

}  // namespace redoubt
