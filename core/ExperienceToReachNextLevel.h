#pragma once
// Experience the Redoubt needs to go from `level` to the next: 0.5 * level^2.5 + 25, every step
// rounded to float so the thresholds match on every device.

#include "core/FormulaData.h"

namespace redoubt {

class ExperienceToReachNextLevel final : public IntInputFormula {
 public:
  using IntInputFormula::IntInputFormula;
  double GetResult(std::int32_t level) const override;
};

}  // namespace redoubt
