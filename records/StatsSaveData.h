#pragma once
// Every statistic of the career, rebuilt on each save.

#include <optional>
#include <vector>

#include "records/StatsSaveDataDoubleVariable.h"
#include "records/StatsSaveDataFloatVariable.h"
#include "records/StatsSaveDataIntVariable.h"

namespace redoubt {

struct StatsSaveData {
  std::optional<std::vector<StatsSaveDataIntVariable>> intStats = std::vector<StatsSaveDataIntVariable>{};
  std::optional<std::vector<StatsSaveDataFloatVariable>> floatStats = std::vector<StatsSaveDataFloatVariable>{};
  std::optional<std::vector<StatsSaveDataDoubleVariable>> doubleStats = std::vector<StatsSaveDataDoubleVariable>{};

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("intStats", self.intStats);
    visit("floatStats", self.floatStats);
    visit("doubleStats", self.doubleStats);
  }
};

}  // namespace redoubt
