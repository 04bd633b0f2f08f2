#pragma once
// The shared values of the waves that the save file keeps.

namespace redoubt {

// The highest wave the game counts to: a thousand times the waves of a long run, and far inside
// what the wave formulas (sizes, health, medals) can work with. A save holding more is held here,
// and completing it plays it again.
inline constexpr int kHighestWave = 1'000'000;

class BoolVariable;
class IntVariable;

struct WaveValues {
  IntVariable* currentWave = nullptr;
  IntVariable* waveAttackerProgress = nullptr;
  IntVariable* maxWaveAllTime = nullptr;
  IntVariable* maxWaveAtThePrestigeStart = nullptr;
  IntVariable* startingWave = nullptr;
  IntVariable* startingWaveAtThePrestigeStart = nullptr;
  IntVariable* stoppingWave = nullptr;
  BoolVariable* waveAutoAdvance = nullptr;
};

}  // namespace redoubt
