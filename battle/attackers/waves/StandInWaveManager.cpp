/*
 * Appends each call's flag to startedWaves and logs it, without placing any attackers.
 */
#include "battle/attackers/waves/StandInWaveManager.h"

#include "platform/Log.h"

namespace redoubt {

void StandInWaveManager::StartNewWave(bool preSpawnAttackers) {
  startedWaves.push_back(preSpawnAttackers);
  Log::Info(preSpawnAttackers ? "StartNewWave(true)" : "StartNewWave(false)");
}

}  // namespace redoubt
