#include "core/LevelUpMoneyReward.h"

#include <cmath>

namespace redoubt {

double LevelUpMoneyReward::GetResult(std::int32_t level) const {
  // As for the experience: the double power rounded once to float, not powf.
  const float power = static_cast<float>(std::pow(static_cast<double>(level), 2.5));
  const float product = 0.5f * power;
  const double base = static_cast<double>(product + 5.0f);
  const float modifier = rewardMoneyModifier ? rewardMoneyModifier->RuntimeValue : 0.0f;
  if (modifier > 0.0f) {
    const double fraction = static_cast<double>(modifier / 100.0f);
    return base + base * fraction;
  }
  return base;
}

}  // namespace redoubt
