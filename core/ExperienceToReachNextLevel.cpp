#include "core/ExperienceToReachNextLevel.h"

#include <cmath>

namespace redoubt {

double ExperienceToReachNextLevel::GetResult(std::int32_t level) const {
  // The power is the exact double power rounded once to float; powf's own rounding differs from
  // it at some levels and would move those thresholds by one point.
  const float power = static_cast<float>(std::pow(static_cast<double>(level), 2.5));
  const float product = 0.5f * power;
  const float sum = product + 25.0f;
  return static_cast<double>(sum);
}

}  // namespace redoubt
