#include "core/LevelUpMaxHealthIncrease.h"

namespace redoubt {

double LevelUpMaxHealthIncrease::GetResult(std::int32_t level) const {
  // The product is taken in 64 bits: a large authored step times a very high level must not
  // overflow (undefined in C++); every product that fits in 32 bits is unchanged.
  const std::int64_t steps = level / 100 + 1;
  return static_cast<double>(static_cast<std::int64_t>(maxHealthIncreaseOnLevelUp) * steps);
}

}  // namespace redoubt
