#pragma once
// The step of the Redoubt's maximum-health upgrade: 3 for the first level, then one more each.

#include "core/FormulaData.h"

namespace redoubt {

class RedoubtMaxHealthValueModifier final : public DoubleInputFormula {
 public:
  using DoubleInputFormula::DoubleInputFormula;
  // 3 when currentModifier is exactly 0, else currentModifier + 1.
  double GetResult(double currentModifier) const override;
};

}  // namespace redoubt
