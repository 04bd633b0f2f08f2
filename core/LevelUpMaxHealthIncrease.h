#pragma once
// How much the Redoubt's maximum health grows at a level-up: one step more every 100 levels.

#include "core/FormulaData.h"

namespace redoubt {

class LevelUpMaxHealthIncrease final : public IntInputFormula {
 public:
  using IntInputFormula::IntInputFormula;
  // maxHealthIncreaseOnLevelUp * (level / 100 + 1), in whole numbers.
  double GetResult(std::int32_t level) const override;

  std::int32_t maxHealthIncreaseOnLevelUp = 1;
};

}  // namespace redoubt
