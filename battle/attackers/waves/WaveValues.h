#pragma once
// The shared values of the waves that the save file keeps.

namespace redoubt {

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
