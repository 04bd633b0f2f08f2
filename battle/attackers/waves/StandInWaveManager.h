#pragma once
// Holds the place of the wave manager until the battle exists: reports each call in the log
// and keeps the calls for tests.

#include <vector>

#include "core/interfaces/IWaveManager.h"

namespace redoubt {

class StandInWaveManager : public IWaveManager {
 public:
  void StartNewWave(bool preSpawnAttackers) override;
  int GetWaveAttackerCount() const override { return waveAttackerCount; }

  int waveAttackerCount = 10;
  std::vector<bool> startedWaves;  // the preSpawnAttackers flag of every call
};

}  // namespace redoubt
