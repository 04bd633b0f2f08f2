/*
 * Moves the wave variables to the new run on the reset event, then raises the resume event once
 * the frame ends.
 */
#include "battle/attackers/waves/RunRestartController.h"

#include "core/EventManager.h"
#include "core/IntVariable.h"

namespace redoubt {

void RunRestartController::OnCreated() {
  subscriptions.Listen<&RunRestartController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void RunRestartController::OnResetGame(const EventParam&) {
  if (values.currentWave && values.startingWave) {
    // This must precede the overwrite of currentWave below: a record of 30 and a current wave of
    // 42 become 42.
    if (values.maxWaveAtThePrestigeStart &&
        values.maxWaveAtThePrestigeStart->RuntimeValue < values.currentWave->RuntimeValue) {
      values.maxWaveAtThePrestigeStart->RuntimeValue = values.currentWave->RuntimeValue;
    }
    if (values.startingWaveAtThePrestigeStart) {
      values.startingWaveAtThePrestigeStart->RuntimeValue = values.startingWave->RuntimeValue;
    }
    values.currentWave->RuntimeValue = values.startingWave->RuntimeValue;
  }
  StartRoutine(ResumeAtTheEndOfTheFrame());
}

TimedRoutine RunRestartController::ResumeAtTheEndOfTheFrame() {
  // Resuming inside the reset event could start a wave whose routine the spawner's own reset
  // handler then stops.
  co_await WaitEndOfFrame{};
  EventManager::TriggerEvent(Event::OnGameResumed, EventParam());
}

}  // namespace redoubt
