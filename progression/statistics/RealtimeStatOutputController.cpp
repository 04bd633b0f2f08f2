/*
 * Averages damage and money per second over a sliding window and writes both to a text. Stat
 * events add to the running amounts of the current second; Update closes that second into two
 * lists, then divides their sums by the elapsed time, capped at ten seconds. The running second
 * stays out of the figures until it is closed. A reset empties the window, so averaging starts
 * again from zero.
 */
#include "progression/statistics/RealtimeStatOutputController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>

#include "core/EventParam.h"
#include "core/NumberFormatter.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace redoubt {
namespace {

// Drops the oldest entry before adding, so a list holds at most ten: the eleventh second pushes
// out the first.
void AppendSecond(std::vector<double>& seconds, double value) {
  if (seconds.size() >= RealtimeStatOutputController::maxSeconds) seconds.erase(seconds.begin());
  seconds.push_back(value);
}

// An amount that is missing or of another type counts as 0, so the event changes nothing.
double AmountOf(const EventParam& param) {
  if (const auto* d = param.TryGet<double>(1)) return *d;
  if (const auto* f = param.TryGet<float>(1)) return *f;
  if (const auto* i = param.TryGet<std::int32_t>(1)) return *i;
  return 0.0;
}

}  // namespace

void RealtimeStatOutputController::OnCreated() {
  if (!dpsText) dpsText = Object().GetComponent<Text>();
  // One slot more than kept, so appending never reallocates during battle.
  damageDone.reserve(maxSeconds + 1);
  moneyEarned.reserve(maxSeconds + 1);
  line.reserve(64);
  subscriptions.Listen<&RealtimeStatOutputController::OnStatChanged>(Event::OnStatChanged, onStatChangedListener, this);
  subscriptions.Listen<&RealtimeStatOutputController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void RealtimeStatOutputController::OnEnabled() { subscriptions.StartListening(); }

void RealtimeStatOutputController::OnDisabled() { subscriptions.StopListening(); }

void RealtimeStatOutputController::OnStatChanged(const EventParam& param) {
  const auto* key = param.TryGet<std::string>(0);
  if (!key) return;
  if (*key == "Damage Done To Attackers") {
    damageDoneThisSecond += AmountOf(param);
  } else if (*key == "Money Collected") {
    moneyEarnedThisSecond += AmountOf(param);
  }
}

void RealtimeStatOutputController::OnResetGame(const EventParam& param) {
  (void)param;
  // The lists and the period must go back together: with the period left at 10, a new run's first
  // 300 damage would read as 30 per second. clear() keeps the reserved capacity.
  damageDone.clear();
  moneyEarned.clear();
  damageDoneThisSecond = 0.0;
  moneyEarnedThisSecond = 0.0;
  calculationPeriod = 0.0f;
  timeSinceLastUpdate = 0.0f;
}

void RealtimeStatOutputController::UpdateDamageDone(double damage) { AppendSecond(damageDone, damage); }

void RealtimeStatOutputController::UpdateMoneyEarned(double money) { AppendSecond(moneyEarned, money); }

double RealtimeStatOutputController::CalculateDamageDone() const {
  return std::accumulate(damageDone.begin(), damageDone.end(), 0.0);
}

double RealtimeStatOutputController::CalculateMoneyEarned() const {
  return std::accumulate(moneyEarned.begin(), moneyEarned.end(), 0.0);
}

double RealtimeStatOutputController::PerSecond(double sum) const {
  // Only a readout shown before any time has passed could divide by zero.
  if (!(calculationPeriod > 0.0f)) return 0.0;
  // Rounded to a whole number: 1234 over 10 seconds is 123.4 and gives 123.
  return std::nearbyint(sum / calculationPeriod);
}

void RealtimeStatOutputController::Update(float deltaTime) {
  (void)deltaTime;
  // Real time: the readout must not slow down with the game.
  const float frameTime = GetTime().unscaledDeltaTime;
  timeSinceLastUpdate += frameTime;
  if (timeSinceLastUpdate >= 1.0f) {
    // A quiet second is stored as 0 too, which is how old amounts move out of the window.
    UpdateDamageDone(damageDoneThisSecond);
    UpdateMoneyEarned(moneyEarnedThisSecond);
    damageDoneThisSecond = 0.0;
    moneyEarnedThisSecond = 0.0;
    timeSinceLastUpdate = 0.0f;
  }
  // The cap matches the ten seconds the lists can hold; without it the average would keep
  // shrinking as play went on.
  calculationPeriod = std::min(calculationPeriod + frameTime, maxCalculationPeriod);
  timeSinceLastUiUpdate += frameTime;
  if (uiUpdateInterval <= timeSinceLastUiUpdate) {
    if (dpsText) {
      // Built in a line kept between updates, so the readout allocates nothing in steady play.
      line.assign("DPS: ");
      line += NumberFormatter::FormatBigNumber(PerSecond(CalculateDamageDone()), false);
      line += " \nMPS: ";
      line += NumberFormatter::FormatBigNumber(PerSecond(CalculateMoneyEarned()), false);
      dpsText->AssignText(line);
    }
    timeSinceLastUiUpdate = 0.0f;
  }
}

}  // namespace redoubt
