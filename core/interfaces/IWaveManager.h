#pragma once
// What the game session needs from the wave manager: start the current wave, and know how
// many attackers it holds (offline progress estimates kills from it).

namespace redoubt {

class IWaveManager {
 public:
  virtual ~IWaveManager() = default;
  // Starts the current wave; preSpawnAttackers places a few attackers at once (a loaded game).
  virtual void StartNewWave(bool preSpawnAttackers) = 0;
  virtual int GetWaveAttackerCount() const = 0;
};

}  // namespace redoubt
