/*
 * Lets the player step the starting and stopping waves with buttons, within limits drawn from the
 * highest wave reached. A click goes through a bound handler to one of the two change methods,
 * which tests the new value, stores it in the shared variable and calls Refresh. Refresh rewrites
 * the texts and sets which buttons can be pressed; it also runs on opening, on a new wave and
 * after a load, when the values may have changed elsewhere.
 */
#include "battle/attackers/waves/WaveSettingPanelController.h"

#include <string>

#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

void Enable(Button* button, bool enabled) {
  if (button) button->SetInteractable(enabled);
}

// The handler copies the panel pointer, the method and the step, so one helper serves all eight
// buttons. The panel must outlive any click on them.
void Bind(Button* button, WaveSettingPanelController* panel, void (WaveSettingPanelController::*change)(int), int k) {
  if (button) button->onClick.AddListener([panel, change, k] { (panel->*change)(k); });
}

}  // namespace

WaveSettingPanelController::WaveSettingPanelController(const Definition& definition)
    : startingWave(definition.startingWave),
      stoppingWave(definition.stoppingWave),
      maxWaveReachedAllTime(definition.maxWaveReachedAllTime),
      startingWaveText(definition.startingWaveText),
      stoppingWaveText(definition.stoppingWaveText),
      startingWaveButtons(definition.startingWaveButtons),
      stoppingWaveButtons(definition.stoppingWaveButtons) {}

void WaveSettingPanelController::OnCreated() {
  subscriptions.Listen<&WaveSettingPanelController::OnNewWaveStarted>(Event::OnNewWaveStarted,
                                                                      onNewWaveStartedListener, this);
  subscriptions.Listen<&WaveSettingPanelController::OnLoadGameFinished>(Event::OnLoadGameFinished,
                                                                        onLoadGameFinishedListener, this);
  // Handlers are added, not replaced, so this must run once per panel; a second run would make one
  // click step twice.
  Bind(startingWaveButtons.minusOne, this, &WaveSettingPanelController::ChangeStartingWave, -1);
  Bind(startingWaveButtons.minusFive, this, &WaveSettingPanelController::ChangeStartingWave, -5);
  Bind(startingWaveButtons.plusOne, this, &WaveSettingPanelController::ChangeStartingWave, 1);
  Bind(startingWaveButtons.plusFive, this, &WaveSettingPanelController::ChangeStartingWave, 5);
  Bind(stoppingWaveButtons.minusOne, this, &WaveSettingPanelController::ChangeStoppingWave, -1);
  Bind(stoppingWaveButtons.minusFive, this, &WaveSettingPanelController::ChangeStoppingWave, -5);
  Bind(stoppingWaveButtons.plusOne, this, &WaveSettingPanelController::ChangeStoppingWave, 1);
  Bind(stoppingWaveButtons.plusFive, this, &WaveSettingPanelController::ChangeStoppingWave, 5);
  // Gives the texts and buttons a correct state before the first event arrives.
  Refresh();
}

// Without a record the answer is 1, which rules out any upward step of the starting wave, as its
// limit is then 1 - 99 = -98.
int WaveSettingPanelController::MaxReached() const {
  return maxWaveReachedAllTime ? maxWaveReachedAllTime->RuntimeValue : 1;
}

void WaveSettingPanelController::OpenPanel() {
  Refresh();
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&Object())));
}

void WaveSettingPanelController::ChangeStartingWave(int k) {
  if (!startingWave) return;
  // The sum is made in 64 bits so that a step near the limits of int cannot overflow.
  const long long next = static_cast<long long>(startingWave->RuntimeValue) + k;
  // A step is refused whole, not clamped. With a record of 120 the limit is 21: from 20, +1 is
  // accepted, but from 17, +5 gives 22 and nothing changes. Going down, the result must stay at 1
  // or more.
  if (k < 0 ? next > 0 : next <= static_cast<long long>(MaxReached()) - 99) {
    startingWave->RuntimeValue = static_cast<int>(next);
    Refresh();
  }
}

void WaveSettingPanelController::ChangeStoppingWave(int k) {
  if (!stoppingWave) return;
  const long long next = static_cast<long long>(stoppingWave->RuntimeValue) + k;
  // Here 0 is allowed, as it means no stopping wave. With a record of 30, a step of +5 from 26 is
  // refused, and so is -5 from 3.
  if (k < 0 ? next >= 0 : next <= MaxReached()) {
    stoppingWave->RuntimeValue = static_cast<int>(next);
    Refresh();
  }
}

void WaveSettingPanelController::Refresh() {
  const long long m = MaxReached();
  if (startingWave) {
    const long long v = startingWave->RuntimeValue;
    if (startingWaveText) startingWaveText->SetText(std::to_string(v));
    // These thresholds match the test in ChangeStartingWave: from 2 a step of -1 still leaves 1,
    // and so does -5 from 6.
    Enable(startingWaveButtons.minusOne, v >= 2);
    Enable(startingWaveButtons.minusFive, v >= 6);
    Enable(startingWaveButtons.plusOne, v + 1 <= m - 99);
    Enable(startingWaveButtons.plusFive, v + 5 < m - 99);
  }
  if (stoppingWave) {
    const long long v = stoppingWave->RuntimeValue;
    if (stoppingWaveText) stoppingWaveText->SetText(std::to_string(v));
    Enable(stoppingWaveButtons.minusOne, v >= 1);
    Enable(stoppingWaveButtons.minusFive, v >= 5);
    Enable(stoppingWaveButtons.plusOne, v + 1 <= m);
    Enable(stoppingWaveButtons.plusFive, v + 5 < m);
  }
}

// A new wave may have raised the record, which widens both ranges.
void WaveSettingPanelController::OnNewWaveStarted(const EventParam&) { Refresh(); }

void WaveSettingPanelController::OnLoadGameFinished(const EventParam&) { Refresh(); }

}  // namespace redoubt
