#include "core/LevelUpMoneyReward.h"

#include <cmath>

namespace redoubt {

double LevelUpMoneyReward::GetResult(std::int32_t level) const {
  const float power = std::pow(static_cast<float>(level), 2.5f);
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
