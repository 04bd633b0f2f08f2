#pragma once
// One statistic: its label (the name shown and used on the bus), its counter (an IntVariable,
// FloatVariable or DoubleVariable whose asset name equals the label) and how it is shown.

#include <string>

#include "core/DataAsset.h"
#include "core/Variable.h"
#include "progression/statistics/StatType.h"

namespace redoubt {

class StatisticsData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::string& Label() const { return label; }
  VariableBase* Stat() const { return stat; }
  redoubt::StatType StatType() const { return statType; }

  // The counter's run-time value widened to double; 0 without a counter.
  double CurrentValue() const;

  std::string label;
  VariableBase* stat = nullptr;
  redoubt::StatType statType = redoubt::StatType::Integer;
};

}  // namespace redoubt
