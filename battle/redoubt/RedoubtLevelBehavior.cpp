/*
 * Adds gained experience to a shared variable and turns it into levels one at a time when LevelUp
 * is called; gaining experience alone raises no level. LevelUp subtracts the stored requirement,
 * raises the level, recomputes the requirement, pays money, derives the health bonus again and
 * announces the results as events. The stored requirement has to match the current level before
 * LevelUp or EnoughExperienceToLevelUp reads it, and ComputeRequirement brings it up to date.
 * AffordableLevels works from the formula on a copy of the experience, so counting levels spends
 * nothing.
 */
#include "battle/redoubt/RedoubtLevelBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/interfaces/IAnalytics.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {

namespace {

// Held in 64 bits so that sums and differences near the ends of the int range can be compared
// before they are narrowed.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

int Value(const IntVariable* variable) { return variable ? variable->RuntimeValue : 0; }

}  // namespace

// With steps of 10.9, 11.5 and 12.2, level 3 gives 10 + 11 + 12 = 33, since each step loses its
// fraction before it is added. Level 0 or below gives 0.
int LevelHealthBonus(const IntInputFormula& increase, int level) {
  std::int64_t sum = 0;
  for (int i = 1; i <= level; ++i) {
    const double step = std::trunc(increase.GetResult(i - 1));
    // A NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(step)) continue;
    // One step beyond the int range is held at its end, as the sum is.
    sum += static_cast<std::int64_t>(std::clamp(step, static_cast<double>(kIntMin), static_cast<double>(kIntMax)));
    if (sum >= kIntMax) return static_cast<int>(kIntMax);
    if (sum <= kIntMin) return static_cast<int>(kIntMin);
  }
  return static_cast<int>(sum);
}

RedoubtLevelBehavior::RedoubtLevelBehavior(const Definition& definition)
    : redoubtLevel(definition.redoubtLevel),
      maxRedoubtLevelAllTime(definition.maxRedoubtLevelAllTime),
      redoubtMaxHealthFromLevelups(definition.redoubtMaxHealthFromLevelups),
      redoubtExperience(definition.redoubtExperience),
      redoubtExperienceToReachNextLevel(definition.redoubtExperienceToReachNextLevel),
      doubleResources(definition.doubleResources),
      money(definition.money),
      experienceToReachNextLevel(definition.experienceToReachNextLevel),
      levelUpMoneyReward(definition.levelUpMoneyReward),
      levelUpMaxHealthIncrease(definition.levelUpMaxHealthIncrease),
      analytics(definition.analytics) {}

void RedoubtLevelBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtLevelBehavior::OnRedoubtGainedExperience>(Event::OnRedoubtGainedExperience,
                                                                        onRedoubtGainedExperienceListener, this);
  subscriptions.Listen<&RedoubtLevelBehavior::OnLoadGameFinished>(Event::OnLoadGameFinished,
                                                                 onLoadGameFinishedListener, this);
}

void RedoubtLevelBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtLevelBehavior::OnDisabled() { subscriptions.StopListening(); }

int RedoubtLevelBehavior::Level() const { return Value(redoubtLevel); }

double RedoubtLevelBehavior::Experience() const { return redoubtExperience ? redoubtExperience->RuntimeValue : 0.0; }

double RedoubtLevelBehavior::Requirement(int level) const {
  return experienceToReachNextLevel ? experienceToReachNextLevel->GetResult(level) : 0.0;
}

// Stores the requirement without announcing it, so the callers send the event. Without a formula
// the stored value stays as it was.
void RedoubtLevelBehavior::ComputeRequirement() {
  if (redoubtExperienceToReachNextLevel && experienceToReachNextLevel) {
    redoubtExperienceToReachNextLevel->RuntimeValue = experienceToReachNextLevel->GetResult(Value(redoubtLevel));
  }
}

void RedoubtLevelBehavior::OnRedoubtGainedExperience(const EventParam& param) {
  const auto* gained = param.TryGet<double>(0);
  if (!gained || !redoubtExperience) return;
  redoubtExperience->RuntimeValue += *gained;
  // The event carries the amount gained, not the new total.
  onRedoubtExperienceChanged.Set(0, *gained);
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, onRedoubtExperienceChanged);
}

// Only the health bonus is derived again from the level; the money for levels already collected is
// not paid a second time.
void RedoubtLevelBehavior::OnLoadGameFinished(const EventParam&) { ApplyEarnedRewards(); }

bool RedoubtLevelBehavior::EnoughExperienceToLevelUp() {
  if (!redoubtExperience || !redoubtExperienceToReachNextLevel || Level() == kIntMax) return false;
  return redoubtExperience->RuntimeValue >= redoubtExperienceToReachNextLevel->RuntimeValue;
}

namespace {

// Levels counted one by one, as the player collects them; past this many the count is worked
// out from sums of the requirements instead, so no amount of experience walks millions of
// levels on every change.
constexpr int kWalkedLevels = 4096;

// The requirements of levels [from, to) summed: one by one for a short span, else from 1024
// trapezoids over the formula at whole levels with the end correction of a sum (the span's
// first term counts whole, its end does not). Good to about a millionth for the smooth,
// growing requirements of the game; the count it feeds is then off by less than a level in a
// million.
double RequirementSum(const IntInputFormula& formula, std::int64_t from, std::int64_t to) {
  const auto at = [&formula](std::int64_t level) { return formula.GetResult(static_cast<std::int32_t>(level)); };
  // A longer span has more than two levels per panel on average, so the formula is read about a
  // thousand times however long the span is.
  if (to - from <= 2048) {
    double sum = 0.0;
    for (std::int64_t i = from; i < to; ++i) sum += at(i);
    return sum;
  }
  constexpr int panels = 1024;
  double integral = 0.0;
  std::int64_t left = from;
  double leftValue = at(from);
  for (int k = 1; k <= panels; ++k) {
    // Multiplying before dividing puts the last edge exactly on `to`; the product stays near 2^41
    // at most, well inside 64 bits.
    const std::int64_t right = from + (to - from) * k / panels;
    const double rightValue = at(std::min<std::int64_t>(right, kIntMax));
    integral += static_cast<double>(right - left) * (leftValue + rightValue) / 2.0;
    left = right;
    leftValue = rightValue;
  }
  // Trapezoids count half of each end, while the sum needs all of the first term and none of the
  // last. For requirements 0, 1, 2, 3 and an end value of 4, the area is 8 and the correction (0 -
  // 4) / 2 gives 6.
  return integral + (at(from) - leftValue) / 2.0;
}

}  // namespace

// With requirements of 100, 150 and 200, an experience of 300 pays for two levels and leaves 50,
// which is short of the third.
int AffordableLevels(const IntInputFormula* experienceToReachNextLevel, int level, double experience) {
  int n = 0;
  if (!experienceToReachNextLevel || !std::isfinite(experience)) return 0;
  while (level < kIntMax && n < kWalkedLevels) {
    const double requirement = experienceToReachNextLevel->GetResult(level);
    // Written as a negated comparison so that a NaN requirement ends the count too.
    if (!(requirement > 0.0) || experience < requirement) return n;
    experience -= requirement;
    ++n;
    ++level;
  }
  if (level >= kIntMax) return n;
  // Still more to collect: the largest count whose summed requirements the rest pays for. The
  // requirements grow with the level, so the sum grows with the count and a halving search
  // finds it in about thirty sums.
  const auto affordable = [&](std::int64_t more) {
    const double sum = RequirementSum(*experienceToReachNextLevel, level, level + more);
    return std::isfinite(sum) && sum > 0.0 && sum <= experience;
  };
  // The search keeps `low` affordable and `high` not affordable. Zero further levels cost nothing,
  // and the check on the full span below settles `high` before the halving starts.
  std::int64_t low = 0;
  std::int64_t high = kIntMax - level;
  if (affordable(high)) return static_cast<int>(std::min<std::int64_t>(n + high, kIntMax));
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    (affordable(middle) ? low : high) = middle;
  }
  return static_cast<int>(std::min<std::int64_t>(n + low, kIntMax));
}

// The count is also kept in levelUpsAvailable, which LevelUp does not refresh; call this again
// after a level is collected.
int RedoubtLevelBehavior::EnoughExperienceToLevelUpTimes() {
  levelUpsAvailable = AffordableLevels(experienceToReachNextLevel, Level(), Experience());
  return levelUpsAvailable;
}

// Does not test whether the experience suffices, so the caller has to do that first.
void RedoubtLevelBehavior::LevelUp() {
  if (!redoubtLevel || Level() == kIntMax) return;
  if (redoubtExperience && redoubtExperienceToReachNextLevel) {
    // Must run before the requirement is recomputed, because the price is that of the level being
    // left. With 250 experience and a requirement of 200, 50 carries over to the next level.
    redoubtExperience->RuntimeValue -= redoubtExperienceToReachNextLevel->RuntimeValue;
  }
  redoubtLevel->RuntimeValue += 1;
  const int level = Level();
  EventManager::TriggerEvent(Event::OnStatChanged,
                             EventParam(std::vector<EventValue>{std::string("Redoubt Levels Gained"), std::int32_t{1},
                                                                StatOperation::Add}));
  if (maxRedoubtLevelAllTime && maxRedoubtLevelAllTime->RuntimeValue < level) maxRedoubtLevelAllTime->RuntimeValue = level;
  // The requirement and the bonuses are brought up to the new level before OnRedoubtLevelChanged,
  // so its listeners read values that belong together.
  UpdateExperienceToReachNextLevel();
  ApplyLevelUpBonuses();
  EventManager::TriggerEvent(Event::OnRedoubtLevelChanged, EventParam(EventValue{std::int32_t{level}}));
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  if (analytics) analytics->CustomEvent("Redoubt Level Reached", "level", level);
}

// Pays for the level just reached, as LevelUp has already raised it. Each call pays again, unlike
// ApplyEarnedRewards, which can be repeated without changing the result.
void RedoubtLevelBehavior::ApplyLevelUpBonuses() {
  double reward = levelUpMoneyReward ? levelUpMoneyReward->GetResult(Level()) : 0.0;
  if (doubleResources && doubleResources->RuntimeValue) reward *= 2.0;
  if (money && money->Value()) {
    money->Value()->RuntimeValue += reward;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(money)}));
  }
  EventManager::TriggerEvent(Event::OnStatChanged, EventParam(std::vector<EventValue>{std::string("Money Collected"),
                                                                                     reward, StatOperation::Add}));
  ApplyEarnedRewards();
  EventManager::TriggerEvent(Event::OnRedoubtMaxHealthChanged);
}

void RedoubtLevelBehavior::ApplyEarnedRewards() {
  if (redoubtMaxHealthFromLevelups && levelUpMaxHealthIncrease) {
    // Assigned, not added: the bonus is the whole sum for the current level, so repeated calls do
    // not pile up.
    redoubtMaxHealthFromLevelups->RuntimeValue = LevelHealthBonus(*levelUpMaxHealthIncrease, Level());
  }
  EventManager::TriggerEvent(Event::OnRedoubtMaxHealthChanged);
}

void RedoubtLevelBehavior::UpdateExperienceToReachNextLevel() {
  ComputeRequirement();
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, EventParam(EventValue{std::int32_t{0}}));
}

// The level goes back first because ComputeRequirement reads it. The all-time record is left
// alone.
void RedoubtLevelBehavior::ResetLevelAndExperience() {
  if (redoubtLevel) redoubtLevel->RuntimeValue = redoubtLevel->InitialValue;
  if (redoubtExperience) redoubtExperience->RuntimeValue = redoubtExperience->InitialValue;
  ComputeRequirement();
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, EventParam(EventValue{std::int32_t{0}}));
  EventManager::TriggerEvent(Event::OnRedoubtLevelChanged, EventParam(EventValue{std::int32_t{Value(redoubtLevel)}}));
}

}  // namespace redoubt
