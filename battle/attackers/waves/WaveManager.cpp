/*
 * Runs the cycle of waves from bus events. StartNewWave sizes the wave, clears the kill count and
 * announces the start; OnAttackerKilled counts up to that size, then moves the number on if
 * allowed and calls StartNewWave again. The wave number and progress live in shared variables,
 * while the size is cached here at each start. WaveManagerLink forwards the same interface to a
 * manager that is set later.
 */
#include "battle/attackers/waves/WaveManager.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/attackers/waves/WaveValues.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/interfaces/IAnalytics.h"
#include "platform/Log.h"

namespace redoubt {

WaveManager::WaveManager(const Definition& definition)
    : currentWave(definition.currentWave),
      waveAttackerProgress(definition.waveAttackerProgress),
      maxWaveAllTime(definition.maxWaveAllTime),
      waveAutoAdvance(definition.waveAutoAdvance),
      analytics(definition.analytics) {}

// Integer division makes the size grow in steps: waves 1 to 49 have 10 attackers, wave 50 has 50 /
// 50 * 2 + 10 = 12, and wave 120 has 14.
std::int32_t WaveManager::WaveSize(std::int32_t wave) { return wave / 50 * 2 + 10; }

void WaveManager::OnCreated() {
  // Built once and overwritten before every raise: waves start often in a long session.
  onStartNewWave = EventParam(std::vector<EventValue>{std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, false});
  onWaveProgressChanged =
      EventParam(std::vector<EventValue>{std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}});
  // Only the name in slot 0 changes between raises; the amount of 1 and the Add operation stay as
  // set here.
  onStatChanged = EventParam(std::vector<EventValue>{std::string(), std::int32_t{1}, StatOperation::Add});
  subscriptions.Listen<&WaveManager::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&WaveManager::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&WaveManager::OnAttackerKilled>(Event::OnAttackerKilled, onAttackerKilledListener, this);
}

void WaveManager::OnEnabled() { subscriptions.StartListening(); }

void WaveManager::OnDisabled() { subscriptions.StopListening(); }

std::int32_t WaveManager::Wave() const { return currentWave ? currentWave->RuntimeValue : 1; }

std::int32_t WaveManager::Progress() const { return waveAttackerProgress ? waveAttackerProgress->RuntimeValue : 0; }

void WaveManager::StartNewWave(bool preSpawnAttackers) {
  // The size comes first because the slider update and the start event both carry it, and kills
  // are compared with it until the next start.
  waveAttackerCount = WaveSize(Wave());
  if (waveAttackerProgress) waveAttackerProgress->RuntimeValue = 0;
  UpdateWaveSlider();
  SetMaxWaveAllTime();
  onStartNewWave.Set(0, Wave());
  onStartNewWave.Set(1, waveAttackerCount);
  onStartNewWave.Set(2, Progress());
  onStartNewWave.Set(3, preSpawnAttackers);
  EventManager::TriggerEvent(Event::OnNewWaveStarted, onStartNewWave);
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  char message[32];
  std::snprintf(message, sizeof message, "Wave %d", Wave());
  onWaveMessage.Set(0, std::string(message));
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, onWaveMessage);
  if (analytics) analytics->CustomEvent("Wave Reached", "wave", Wave());
}

bool WaveManager::AllAttackersThisWaveHaveBeenDefeated() const { return Progress() == waveAttackerCount; }

void WaveManager::SetMaxWaveAllTime() {
  if (maxWaveAllTime && maxWaveAllTime->RuntimeValue < Wave()) maxWaveAllTime->RuntimeValue = Wave();
}

void WaveManager::UpdateWaveSlider() {
  onWaveProgressChanged.Set(0, Wave());
  onWaveProgressChanged.Set(1, maxWaveAllTime ? maxWaveAllTime->RuntimeValue : Wave());
  onWaveProgressChanged.Set(2, waveAttackerCount);
  onWaveProgressChanged.Set(3, Progress());
  EventManager::TriggerEvent(Event::OnWaveProgressChanged, onWaveProgressChanged);
}

// Only marks the reset. The wave starts on resume, so it uses whatever wave number is in place by
// then.
void WaveManager::OnResetGame(const EventParam&) { gamePausedAfterReset = true; }

void WaveManager::OnGameResumed(const EventParam&) {
  // Resuming from an ordinary pause must not restart the wave, so only a resume that follows a
  // reset gets past here. Clearing the flag lets kills count again.
  if (!gamePausedAfterReset) return;
  gamePausedAfterReset = false;
  StartNewWave(false);
}

void WaveManager::OnAttackerKilled(const EventParam&) {
  if (gamePausedAfterReset || !waveAttackerProgress) return;
  waveAttackerProgress->RuntimeValue += 1;
  // In a wave of 10, kills 1 to 9 only refresh the slider; the tenth goes on to complete the wave.
  if (waveAttackerProgress->RuntimeValue != waveAttackerCount) {
    UpdateWaveSlider();
    return;
  }
  // The highest wave repeats, as with auto-advance off, instead of counting on towards the end
  // of the int range.
  if (waveAutoAdvance && waveAutoAdvance->RuntimeValue && currentWave && currentWave->RuntimeValue < kHighestWave) {
    currentWave->RuntimeValue += 1;
    onStatChanged.Set(0, std::string("Waves Advanced"));
    EventManager::TriggerEvent(Event::OnStatChanged, onStatChanged);
  }
  // Raised for a repeated wave as well, whereas the advance above is counted only when the number
  // moved. Both share one parameter, so the name is set before each raise.
  onStatChanged.Set(0, std::string("Waves Completed"));
  EventManager::TriggerEvent(Event::OnStatChanged, onStatChanged);
  // Comes after the number has moved, so the size fits the new wave: completing wave 49 with
  // auto-advance on starts wave 50 with 12 attackers.
  StartNewWave(false);
}

void WaveManagerLink::StartNewWave(bool preSpawnAttackers) {
  // A call made before Set is logged and dropped, not kept for later; the attacker count reads as
  // 0 until then.
  if (!target) {
    Log::Error("A wave was started before the wave manager was built.");
    return;
  }
  target->StartNewWave(preSpawnAttackers);
}

int WaveManagerLink::GetWaveAttackerCount() const { return target ? target->GetWaveAttackerCount() : 0; }

}  // namespace redoubt
