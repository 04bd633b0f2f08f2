/*
 * Turns raw engine draws into floats, ranged numbers, percentage rolls and points in a disc. The
 * float helpers all build on Value, while the integer Range draws from the engine directly.
 */
#include "platform/Random.h"

namespace redoubt {

Random& Random::Shared() {
  static Random shared;
  return shared;
}

float Random::Value() {
  // 24 random bits map exactly onto floats in [0, 1] with both ends reachable.
  const std::uint32_t bits = static_cast<std::uint32_t>(engine()) >> 8;
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
  if (max < min) return min;
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The upper bound is exclusive. With a span of 10, limit is 4294967290, so the top six draws are
  // retried.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t draw = 0;
  do {
    draw = engine();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

// Value can reach 1, so the comparison includes equality to make 100 percent always succeed.
bool Random::Chance(float percent) { return Range(0.0f, 100.0f) <= percent; }

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace redoubt
