/*
 * Works out what the next research levels cost, how long the queued ones take and what a gained
 * level does to its target. Prices start at Level plus numResearchQueued, so levels already queued
 * count as bought. A numeric target is recomputed from its InitialValue on a level change, so
 * repeating a change does not stack, while a currency is added to, and only for finished levels.
 * The code here reads numResearchQueued, elapsedResearchDuration and researchInProgress but does
 * not write them: the caller that runs the research must keep them current.
 */
#include "progression/research/ResearchData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {

int ResearchData::HighestLevel() const {
  return maxUpgradeLevel > 0 && maxUpgradeLevel < levelBound ? maxUpgradeLevel : levelBound;
}

bool ResearchData::CanAddLevel(int count) const {
  // Summed in 64 bits so that large counts cannot wrap round and pass. With Level 7, 2 queued and
  // a highest level of 10, a count of 1 is accepted and 2 is refused.
  return count > 0 && std::int64_t{Level} + numResearchQueued + count <= HighestLevel();
}

// Absent entries are skipped and an empty list gives 0. Callers subtract the sum, so a negative
// modifier raises the price.
double ResearchData::CalculateCostModifiers() const {
  double sum = 0.0;
  for (const DoubleVariable* modifier : costModifiers) {
    if (modifier) sum += modifier->RuntimeValue;
  }
  return sum;
}

float ResearchData::CalculateDurationModifiers() const {
  float sum = 0.0f;
  for (const FloatVariable* modifier : durationModifiers) {
    if (modifier) sum += modifier->RuntimeValue;
  }
  return sum;
}

double ResearchData::PriceOfLevel(int index) const {
  const double price =
      static_cast<double>(baseCost) + costIncreaseModifier.GetModifier(0.0) * index - CalculateCostModifiers();
  return price < 1.0 ? 1.0 : price;
}

int ResearchData::AddPrices(int count, double& total, double stopAt) const {
  // The cost modifiers are the same for every level of one walk, so they are summed once.
  const double increase = costIncreaseModifier.GetModifier(0.0);
  const double reduction = CalculateCostModifiers();
  const double first = static_cast<double>(baseCost) - reduction;
  const auto price = [&](std::int64_t index) { return std::max(1.0, first + increase * static_cast<double>(index)); };
  std::int64_t index = std::int64_t{Level} + numResearchQueued;
  // The growth step ignores the previous price and works from the index, because the floor of 1
  // must not feed into later levels. With baseCost 10, an increase of 5 and a reduction of 12,
  // levels 0 to 3 cost 1, 3, 8 and 13; growing from the floored 1 would give 6 next.
  return SumPrices(
      price(index), count, total, stopAt, [&](double) { return price(++index); }, [](double sum) { return sum; });
}

int ResearchData::CountBuys(int multiplier, int walkLimit) const {
  // Research buys nothing at a state no control sets (the settings file is the player's to
  // edit); upgrades and the shop buy one there.
  if (!MultiplierLabel(multiplier)) return 0;
  if (multiplier != kMultiplierMax) return PricedItem::CountBuys(multiplier, walkLimit);
  const int cap = (maxUpgradeLevel != 0 && maxUpgradeLevel <= maxBuysCap - 1) ? maxUpgradeLevel : maxBuysCap;
  if (cap < 0) return 1;
  // Past the walk limit the count is cut back by GetPossibleBuys anyway.
  const int limit = std::min(cap, std::max(walkLimit, 0));
  const double held = AmountHeld();
  const double increase = costIncreaseModifier.GetModifier(0.0);
  const double first = static_cast<double>(baseCost) - CalculateCostModifiers();
  const std::int64_t from = std::int64_t{Level} + numResearchQueued;
  double total = 0.0;
  // Unlike the shared walk, a total equal to the amount held still counts. Prices of 10, 15 and 20
  // give 2 for 25 held and 2 for 30 held, and 5 held still gives 1. The limit is tested after the
  // total, so a limit of 5 with currency to spare returns 6.
  for (int i = 0;; ++i) {
    total += std::max(1.0, first + increase * static_cast<double>(from + i));
    if (total == held) return i + 1;
    if (total > held) return i == 0 ? 1 : i;
    if (i + 1 > limit) return i + 1;
  }
}

double ResearchData::CalculateCost(int multiplier) const {
  int n = CalculatePossiblePurchases(multiplier);
  // The raw count leaves out the queued levels, so they are taken off here. With a maximum of 10,
  // Level 7 and 2 queued, x10 first gives 3, and 7 + 2 + 3 passes 10, so one level is priced. If
  // nothing remains, the total stays 0 and RoundCost turns it into 1.
  if (HasMaximum() && std::int64_t{Level} + numResearchQueued + n > maxUpgradeLevel) {
    n = maxUpgradeLevel - Level - numResearchQueued;
  }
  double total = 0.0;
  if (n > 0) AddPrices(n, total, kNoStop);
  return RoundCost(total);
}

double ResearchData::RoundCost(double total) const {
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  const double rounded = std::nearbyint(total);
  // 2.5 becomes 2 and 3.5 becomes 4; 0.5 rounds to 0 and is lifted to 1, as is a total that is not
  // a number.
  return rounded <= 0.0 || std::isnan(rounded) ? 1.0 : rounded;
}

float ResearchData::ResearchDuration() const {
  if (numResearchQueued <= 0) return 0.0f;
  // Each queued level is charged the time of the last one. With a duration of 30, an increase of
  // 5, Level 2, 3 queued and no modifiers, that is 30 + 5 * 5 = 55 seconds each, 165 in all.
  const float perLevel = duration + durationIncrease * static_cast<float>(Level + numResearchQueued) -
                         CalculateDurationModifiers();
  // Modifiers larger than the level's time make it instant, never a negative wait.
  const float held = perLevel > 0.0f ? perLevel : 0.0f;
  return static_cast<float>(numResearchQueued) * held;
}

float ResearchData::ResearchProgress() const {
  const float total = ResearchDuration();
  // Also keeps the division below from dividing by zero.
  if (!(total > 0.0f)) return researchInProgress ? 1.0f : 0.0f;
  return std::clamp(elapsedResearchDuration / total, 0.0f, 1.0f);
}

void ResearchData::AddLevel(int levels, bool researchFinished) {
  if (levels < 0 || std::int64_t{Level} + levels > HighestLevel()) return;
  // Runs before Level moves because it takes the old level and the added count separately. The
  // event comes last, so its listeners read the new Level and the new value.
  Research(Level, levels, researchFinished);
  Level += levels;
  if (eventToTrigger != Event::None) EventManager::TriggerEvent(eventToTrigger, emptyEventParam);
}

void ResearchData::SetLevel(int level) {
  if (level < 0 || level > HighestLevel()) return;
  // Starting from 0 makes the target level equal to the level given, and passing false keeps the
  // currency branch from paying.
  Research(0, level, false);
  Level = level;
  if (eventToTrigger != Event::None) EventManager::TriggerEvent(eventToTrigger, emptyEventParam);
}

bool ResearchData::HasNumericValue() const {
  return dynamic_cast<IntVariable*>(upgradableValue) || dynamic_cast<FloatVariable*>(upgradableValue) ||
         dynamic_cast<DoubleVariable*>(upgradableValue);
}

CurrencyData* ResearchData::CurrencyValue() const { return dynamic_cast<CurrencyData*>(upgradableValue); }

// The numeric branches use only the sum of both counts and ignore researchFinished. The currency
// branch uses addedLevel alone, so a modifier of 50 and 3 finished levels add 150.
void ResearchData::Research(int currentLevel, int addedLevel, bool researchFinished) {
  const int newLevel = currentLevel + addedLevel;
  if (auto* value = dynamic_cast<IntVariable*>(upgradableValue)) {
    const double v = CalcUpgradeValueAtLevel(newLevel);
    // Truncated toward zero, and held inside the int range rather than left undefined.
    value->RuntimeValue =
        std::isnan(v) ? value->RuntimeValue
                      : static_cast<std::int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
  } else if (auto* value = dynamic_cast<FloatVariable*>(upgradableValue)) {
    value->RuntimeValue = static_cast<float>(CalcUpgradeValueAtLevel(newLevel));
  } else if (auto* value = dynamic_cast<DoubleVariable*>(upgradableValue)) {
    value->RuntimeValue = CalcUpgradeValueAtLevel(newLevel);
  } else if (CurrencyData* currency = CurrencyValue()) {
    if (!researchFinished || !currency->Value()) return;
    currency->Value()->RuntimeValue += upgradeModifier.GetModifier(0.0) * addedLevel;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(currency)}));
  }
}

// Without a formula the modifier is applied once per level to the initial value. With one, the
// results of the steps are added up and the initial value itself is left out: steps yielding 2, 4
// and 8 give 14, and level 0 gives 0.
double ResearchData::CalcUpgradeValueAtLevel(int level) const {
  double a = 0.0;
  if (const auto* value = dynamic_cast<const IntVariable*>(upgradableValue)) a = value->InitialValue;
  if (const auto* value = dynamic_cast<const FloatVariable*>(upgradableValue)) a = value->InitialValue;
  if (const auto* value = dynamic_cast<const DoubleVariable*>(upgradableValue)) a = value->InitialValue;
  const int steps = std::min(level, levelBound);
  if (upgradeModifier.operationType != OperationType::UseFormula) {
    for (int i = 0; i < steps; ++i) a = upgradeModifier.Modify(a);
    return a;
  }
  double sum = 0.0;
  for (int i = 0; i < steps; ++i) {
    a = upgradeModifier.Modify(a);
    sum += a;
  }
  return sum;
}

double ResearchData::GetValueModifier(int level) const {
  double m = 0.0;
  const int steps = std::min(level, levelBound);
  // Without a formula the modifier is the same whatever it is given.
  if (upgradeModifier.valueModifierFormulaDouble == nullptr) return steps > 0 ? upgradeModifier.GetModifier(0.0) : 0.0;
  // Each result is the input of the next step, starting from 0, so the order and number of steps
  // matter.
  for (int i = 0; i < steps; ++i) m = upgradeModifier.GetModifier(m);
  return m;
}

}  // namespace redoubt
