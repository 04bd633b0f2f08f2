#pragma once
// Money paid when the Redoubt levels up: 0.5 * level^2.5 + 5 (in float steps), raised by the
// shared percentage `rewardMoneyModifier` when it is above 0.

#include "core/FloatVariable.h"
#include "core/FormulaData.h"

namespace redoubt {

class LevelUpMoneyReward final : public IntInputFormula {
 public:
  using IntInputFormula::IntInputFormula;
  double GetResult(std::int32_t level) const override;

  const FloatVariable* rewardMoneyModifier = nullptr;  // absent counts as no bonus
};

}  // namespace redoubt
