/*
 * Keeps the Redoubt's health in shared variables and announces each write of it. Hits, repair,
 * resets and offline gains all pass through the setter Health(int), which raises
 * OnRedoubtHealthChanged and, at or below 0, the destroyed delegate. The maximum is not stored as
 * one figure but summed from base, level-ups and upgrades on each call. Repair runs in timed steps
 * during play and in one lump after an absence.
 */
#include "battle/redoubt/RedoubtHealthBehavior.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace redoubt {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

int ClampToInt(std::int64_t value) { return static_cast<int>(value < kIntMin ? kIntMin : (value > kIntMax ? kIntMax : value)); }

// A variable that is not set counts as 0.
int Value(const IntVariable* variable) { return variable ? variable->RuntimeValue : 0; }

}  // namespace

RedoubtHealthBehavior::RedoubtHealthBehavior(const Definition& definition)
    : health(definition.health),
      maxHealth(definition.maxHealth),
      maxHealthFromLevelups(definition.maxHealthFromLevelups),
      maxHealthFromUpgrades(definition.maxHealthFromUpgrades),
      autoRepair(definition.autoRepair),
      healthRegenerationRate(definition.healthRegenerationRate),
      clock(definition.clock) {}

void RedoubtHealthBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtHealthBehavior::OnOfflineProgressLoaded>(Event::OnOfflineProgressLoaded,
                                                                       onOfflineProgressLoadedListener, this);
  subscriptions.Listen<&RedoubtHealthBehavior::OnRedoubtMaxHealthChanged>(Event::OnRedoubtMaxHealthChanged,
                                                                         onRedoubtMaxHealthChangedListener, this);
}

void RedoubtHealthBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtHealthBehavior::OnDisabled() { subscriptions.StopListening(); }

int RedoubtHealthBehavior::Health() const { return Value(health); }

// Takes the value unclamped, so callers must respect the maximum themselves. The variable is
// written first, so listeners that read it see the new health, and the delegate comes last, after
// the event has gone out.
void RedoubtHealthBehavior::Health(int value) {
  if (health) health->RuntimeValue = value;
  RedoubtHealthPayload::Health::Write(onRedoubtHealthChanged, value);
  RedoubtHealthPayload::MaxHealth::Write(onRedoubtHealthChanged, MaxHealth());
  EventManager::TriggerEvent(Event::OnRedoubtHealthChanged, onRedoubtHealthChanged);
  if (value <= 0) redoubtDestroyedDelegate.Invoke();
}

int RedoubtHealthBehavior::MaxHealth() const {
  // Levels and upgrades each stay inside the int range, their sum need not.
  return ClampToInt(std::int64_t{Value(maxHealth)} + Value(maxHealthFromLevelups) + Value(maxHealthFromUpgrades));
}

void RedoubtHealthBehavior::MaxHealth(int value) {
  if (maxHealth) maxHealth->RuntimeValue = value;
  // Writes the unchanged health again so that listeners get the new maximum; health above a
  // lowered maximum is not cut.
  Health(Health());
}

float RedoubtHealthBehavior::AutoRepair() const { return autoRepair ? autoRepair->RuntimeValue : 0.0f; }

void RedoubtHealthBehavior::RegenerateHealth(float deltaTime) {
  timeElapsed += deltaTime;
  if (timeElapsed < healthRegenerationRate) return;
  // Reset to 0 rather than reduced by the interval, so one long frame gives a single repair step.
  timeElapsed = 0.0f;
  // Gathers fractions until they make a whole point: at 0.4 a step, the third step reaches about
  // 1.2, heals 1 and carries 0.2 on.
  regeneratedHealth += AutoRepair();
  if (regeneratedHealth < 1.0f) return;
  const int current = Health();
  const int maximum = MaxHealth();
  // The float sum is the rule; the wide sum keeps a huge repair from passing the int range.
  const float whole = std::trunc(regeneratedHealth);
  // Health 528 of 529 with 2.5 gathered comes to 530.5, so health is set to 529 and the surplus
  // dropped.
  if (regeneratedHealth + static_cast<float>(current) > static_cast<float>(maximum) ||
      static_cast<double>(current) + whole > static_cast<double>(maximum)) {
    Health(maximum);
    regeneratedHealth = 0.0f;
    return;
  }
  regeneratedHealth -= whole;
  Health(current + static_cast<int>(whole));
}

void RedoubtHealthBehavior::ResetHealth() {
  // Must come before MaxHealth is read: with base 500, level-ups 29 and upgrades 100, health is
  // refilled to 600, not 629. Upgrades are kept.
  if (maxHealthFromLevelups) maxHealthFromLevelups->RuntimeValue = 0;
  Health(MaxHealth());
}

void RedoubtHealthBehavior::OnOfflineProgressLoaded(const EventParam& param) {
  const DateTime* lastPlayed = param.TryGet<DateTime>(0);
  if (!lastPlayed || !clock) return;
  const int current = Health();
  const int maximum = MaxHealth();
  const float repair = AutoRepair();
  // At full health or without repair there is nothing to add, and neither the statistic nor the
  // log is touched.
  if (current >= maximum || repair <= 0.0f) return;
  // Rounds the time away to hundredths of a second.
  const double seconds = std::nearbyint((clock->Now() - *lastPlayed).count() * 100.0) / 100.0;
  const std::int64_t missing = std::int64_t{maximum} - current;
  // Days away at a high repair rate give more than an int holds; only the missing part counts.
  const double earned = std::trunc(seconds * static_cast<double>(repair));
  std::int64_t repaired = 0;
  // Health 400 of 529 lacks 129; 3600 seconds at 0.5 earn 1800, so 129 are added. A clock set back
  // earns a negative amount and repairs 0. Comparing before the cast keeps an oversized double out
  // of it.
  if (earned > 0.0) repaired = earned >= static_cast<double>(missing) ? missing : static_cast<std::int64_t>(earned);
  const int c = static_cast<int>(repaired);
  Health(current + c);
  EventManager::TriggerEvent(Event::OnStatChanged,
                             EventParam(std::vector<EventValue>{std::string("Redoubt Condition Repaired"),
                                                                static_cast<double>(c), StatOperation::Add}));
  Log::Info("Auto repaired " + std::to_string(c) + " Redoubt health while offline.");
}

// The setter raises a different event from the one handled here, so this does not call itself
// again.
void RedoubtHealthBehavior::OnRedoubtMaxHealthChanged(const EventParam&) { Health(Health()); }

}  // namespace redoubt
