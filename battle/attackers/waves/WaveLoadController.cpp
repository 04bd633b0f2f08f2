/*
 * Answers OnLoadGame by taking the save record from the event's first value and writing its wave
 * fields to the shared variables, each number held to its range on the way. Without a record
 * nothing is changed, and a variable that was not supplied is skipped.
 */
#include "battle/attackers/waves/WaveLoadController.h"

#include <climits>

#include "core/BoolVariable.h"
#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "records/SaveData.h"
#include "records/SaveRange.h"

namespace redoubt {

namespace {

void Load(IntVariable* variable, int saved) {
  if (variable) variable->RuntimeValue = saved;
}

}  // namespace

void WaveLoadController::OnCreated() {
  subscriptions.Listen<&WaveLoadController::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void WaveLoadController::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Waves not loaded: OnLoadGame carried no save record.");
    return;
  }
  // Wave 0 or below has no attacker to draw; each wave member is held to what play can reach.
  Load(values.currentWave, HeldInRange(saveData->wave, 1, kHighestWave, "wave"));
  Load(values.maxWaveAllTime, HeldInRange(saveData->maxWave, 1, kHighestWave, "maxWave"));
  Load(values.maxWaveAtThePrestigeStart,
       HeldInRange(saveData->maxWaveAtThePrestigeStart, 1, kHighestWave, "maxWaveAtThePrestigeStart"));
  // Zero is valid here, as a wave may have no kills yet. The upper bound is not the wave's size,
  // and StartNewWave sets the count back to zero.
  Load(values.waveAttackerProgress, HeldInRange(saveData->waveAttackerProgress, 0, INT_MAX, "waveAttackerProgress"));
  if (values.waveAutoAdvance) values.waveAutoAdvance->RuntimeValue = saveData->waveAutoAdvance;
  Load(values.startingWave, HeldInRange(saveData->startingWave, 1, kHighestWave, "startingWave"));
  Load(values.startingWaveAtThePrestigeStart,
       HeldInRange(saveData->startingWaveAtThePrestigeStart, 1, kHighestWave, "startingWaveAtThePrestigeStart"));
  // Zero is allowed too: a loaded current wave is at least 1, so a stopping wave of 0 does not
  // match it.
  Load(values.stoppingWave, HeldInRange(saveData->stoppingWave, 0, kHighestWave, "stoppingWave"));
}

}  // namespace redoubt
