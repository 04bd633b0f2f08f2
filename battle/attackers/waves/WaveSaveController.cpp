/*
 * Copies the shared wave values into the save record that each OnSaveGame event carries as its
 * first argument. The record is only borrowed for the call: it is filled in place, and whoever
 * raised the event goes on with it.
 */
#include "battle/attackers/waves/WaveSaveController.h"

#include "core/BoolVariable.h"
#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "records/SaveData.h"

namespace redoubt {

namespace {

// With no variable, the field keeps what the record already held instead of being set to zero.
void Save(int& field, const IntVariable* variable) {
  if (variable) field = variable->RuntimeValue;
}

}  // namespace

void WaveSaveController::OnCreated() {
  subscriptions.Listen<&WaveSaveController::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
}

void WaveSaveController::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Waves not saved: OnSaveGame carried no save record.");
    return;
  }
  Save(saveData->wave, values.currentWave);
  Save(saveData->maxWave, values.maxWaveAllTime);
  Save(saveData->maxWaveAtThePrestigeStart, values.maxWaveAtThePrestigeStart);
  Save(saveData->waveAttackerProgress, values.waveAttackerProgress);
  // A bool cannot go through the int helper, so the same null rule is written out here.
  if (values.waveAutoAdvance) saveData->waveAutoAdvance = values.waveAutoAdvance->RuntimeValue;
  Save(saveData->startingWave, values.startingWave);
  Save(saveData->startingWaveAtThePrestigeStart, values.startingWaveAtThePrestigeStart);
  Save(saveData->stoppingWave, values.stoppingWave);
}

}  // namespace redoubt
