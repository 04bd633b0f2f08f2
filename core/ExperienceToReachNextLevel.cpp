#include "core/ExperienceToReachNextLevel.h"

#include <cmath>

namespace redoubt {

double ExperienceToReachNextLevel::GetResult(std::int32_t level) const {
  const float power = std::pow(static_cast<float>(level), 2.5f);
  const float product = 0.5f * power;
  const float sum = product + 25.0f;
  return static_cast<double>(sum);
}

}  // namespace redoubt
