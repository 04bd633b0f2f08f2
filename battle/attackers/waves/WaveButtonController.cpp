/*
 * Keeps the auto-advance flag, the toggle and its icon in step. The shared flag decides: a press,
 * a reset, a loaded game or the automatic stop leads to UpdateButtonState, which redraws the
 * control from it. Only the press and the automatic stop also announce the new state as a floating
 * message.
 */
#include "battle/attackers/waves/WaveButtonController.h"

#include <string>

#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace redoubt {

WaveButtonController::WaveButtonController(const Definition& definition)
    : waveAutoAdvance(definition.waveAutoAdvance),
      stoppingWave(definition.stoppingWave),
      currentWave(definition.currentWave),
      loopWave(definition.loopWave),
      advanceWave(definition.advanceWave),
      icon(definition.icon),
      toggle(definition.toggle) {}

void WaveButtonController::OnCreated() {
  subscriptions.Listen<&WaveButtonController::OnNewWaveStarted>(Event::OnNewWaveStarted, onNewWaveStartedListener, this);
  subscriptions.Listen<&WaveButtonController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&WaveButtonController::OnLoadGameFinished>(Event::OnLoadGameFinished,
                                                                  onLoadGameFinishedListener, this);
  // The toggle's own new value is ignored and the flag is flipped instead; UpdateButtonState then
  // sets the control from the flag, so the two agree afterwards.
  if (toggle) toggle->onValueChanged.AddListener([this](bool) { ToggleWaveAutoAdvance(); });
  UpdateButtonState();
}

bool WaveButtonController::AutoAdvance() const { return waveAutoAdvance && waveAutoAdvance->RuntimeValue; }

void WaveButtonController::AnnounceState() const {
  EventManager::TriggerEvent(
      Event::OnFloatingMessageDispatched,
      EventParam(EventValue(std::string("Wave autoadvance turned ") + (AutoAdvance() ? "On" : "Off"))));
}

void WaveButtonController::ToggleWaveAutoAdvance() {
  if (waveAutoAdvance) waveAutoAdvance->RuntimeValue = !waveAutoAdvance->RuntimeValue;
  UpdateButtonState();
  AnnounceState();
}

void WaveButtonController::UpdateButtonState() {
  if (toggle) toggle->SetIsOnWithoutNotify(AutoAdvance());
  SetIcon();
}

void WaveButtonController::SetIcon() {
  if (icon) icon->SetSprite(AutoAdvance() ? advanceWave : loopWave);
}

void WaveButtonController::OnNewWaveStarted(const EventParam&) {
  // Only an exact match stops the advance: with a stopping wave of 50, wave 50 starts and then
  // repeats, while a run already at 51 goes on. AutoAdvance() being true also guarantees that the
  // flag pointer written below is not null.
  if (!stoppingWave || !currentWave || stoppingWave->RuntimeValue != currentWave->RuntimeValue || !AutoAdvance()) {
    return;
  }
  waveAutoAdvance->RuntimeValue = false;
  // The control follows too, without a notification that would flip the flag back.
  UpdateButtonState();
  AnnounceState();
}

void WaveButtonController::OnResetGame(const EventParam&) {
  if (waveAutoAdvance) waveAutoAdvance->RuntimeValue = true;
  UpdateButtonState();
}

// The saved flag is written during OnLoadGame, so redrawing on the later event does not depend on
// which OnLoadGame handler ran first.
void WaveButtonController::OnLoadGameFinished(const EventParam&) { UpdateButtonState(); }

}  // namespace redoubt
