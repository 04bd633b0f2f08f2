/*
 * Brings saved wave progress back into play: the load event carries a save record, and its wave
 * fields are copied into the shared variables that the wave manager and the wave controls also
 * use.
 */
#include "battle/attackers/waves/WaveLoadController.h"

#include "core/BoolVariable.h"
#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "session/records/SaveData.h"

namespace redoubt {

namespace {

// A variable that was not supplied is skipped, so one gap does not stop the other fields from
// loading.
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
  // No event is raised for these writes; the settings panel, for one, repaints later, on
  // OnLoadGameFinished.
  Load(values.currentWave, saveData->wave);
  Load(values.maxWaveAllTime, saveData->maxWave);
  Load(values.maxWaveAtThePrestigeStart, saveData->maxWaveAtThePrestigeStart);
  Load(values.waveAttackerProgress, saveData->waveAttackerProgress);
  if (values.waveAutoAdvance) values.waveAutoAdvance->RuntimeValue = saveData->waveAutoAdvance;
  Load(values.startingWave, saveData->startingWave);
  Load(values.startingWaveAtThePrestigeStart, saveData->startingWaveAtThePrestigeStart);
  Load(values.stoppingWave, saveData->stoppingWave);
}

}  // namespace redoubt
