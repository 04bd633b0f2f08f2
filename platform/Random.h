#pragma once
// The one shared, seedable random generator of the game.
// Float ranges include both ends, integer ranges exclude their maximum, and a chance in percent
// succeeds when a float drawn from [0, 100] is at most the chance. The draws are our own
// arithmetic over a Mersenne Twister, so a seed gives the same game on every standard library.

#include <cstdint>
#include <random>

#include "platform/Vector.h"

namespace redoubt {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : engine(seed) {}

  // The generator every game component draws from.
  static Random& Shared();

  void Seed(std::uint32_t seed) { engine.seed(seed); }

  // A float in [0, 1], both ends included.
  float Value();
  // A float in [min, max], both ends included; min when max < min.
  float Range(float min, float max);
  // An int in [min, max); min when max <= min.
  int Range(int min, int max);
  // True when a float drawn from [0, 100] is at most percent.
  bool Chance(float percent);
  // A point drawn uniformly inside the unit circle.
  Vector2 InsideUnitCircle();

 private:
  std::mt19937 engine;
};

}  // namespace redoubt
