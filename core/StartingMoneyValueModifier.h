#pragma once
// The starting-money upgrade: 103 for the first level, then 3 % more each level, in whole money.

#include "core/FormulaData.h"

namespace redoubt {

class StartingMoneyValueModifier final : public DoubleInputFormula {
 public:
  using DoubleInputFormula::DoubleInputFormula;
  // 103 when currentModifier is exactly 0, else currentModifier * 1.03f rounded half to even.
  double GetResult(double currentModifier) const override;
};

}  // namespace redoubt
