#include "progression/upgrades/UpgradeData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/EventManager.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {
namespace {

int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The running total less r percent of itself. Written as the total less (total × r) / 100 so
// that every finite total keeps the price it has always had; only where total × r overflows
// (totals above about 1.8e307 for a 10 % reduction) is the percentage taken first, which keeps
// the total finite instead of turning it into infinity minus infinity. An infinite total stays
// infinite.
double Reduce(double total, double r) {
  const double scaled = total * r;
  if (std::isfinite(scaled)) return total - scaled / 100.0;
  if (!std::isfinite(total)) return total;
  return total - total * (r / 100.0);
}

}  // namespace

int UpgradeData::HighestLevel() const {
  return maxUpgradeLevel != 0 && maxUpgradeLevel < levelBound ? maxUpgradeLevel : levelBound;
}

bool UpgradeData::CanAddLevel(int levels) const {
  return levels > 0 && static_cast<std::int64_t>(Level) + levels <= HighestLevel();
}

bool UpgradeData::IsRegular() const { return currency && currency->Name() == "Money"; }

bool UpgradeData::PriceCacheMatches() const {
  return priceCache.valid && costModifier.valueModifierFormulaDouble == nullptr && priceCache.baseCost == baseCost &&
         priceCache.operationType == costModifier.operationType &&
         priceCache.modifierType == costModifier.modifierType && priceCache.valueModifier == costModifier.valueModifier;
}

double UpgradeData::PriceOfLevel(int level) const {
  double price = static_cast<double>(baseCost);
  if (level <= 0 || costModifier.GetModifier(0.0) == 0.0) return price;
  int from = 0;
  if (PriceCacheMatches() && priceCache.level <= level) {
    price = priceCache.price;
    from = priceCache.level;
  }
  for (int i = from; i < level; ++i) price = costModifier.Modify(price);
  if (costModifier.valueModifierFormulaDouble == nullptr) {
    priceCache = PriceCache{true,
                            level,
                            baseCost,
                            costModifier.operationType,
                            costModifier.modifierType,
                            costModifier.valueModifier,
                            price};
  }
  return price;
}

template <class Stop>
int UpgradeData::AddPrices(int fromLevel, int count, double& total, Stop stop) const {
  const bool reduce = IsRegular() && costReduction != nullptr;
  const double r = reduce ? static_cast<double>(costReduction->RuntimeValue) : 0.0;
  const bool grows = costModifier.GetModifier(0.0) != 0.0;
  double price = PriceOfLevel(fromLevel);
  for (int i = 0; i < count; ++i) {
    // Each level's price is the previous one modified once more, exactly as walking from the
    // first level would give it.
    if (i > 0 && grows) price = costModifier.Modify(price);
    total += price;
    // The reduction works on the running total after every level, not on each price.
    if (reduce) total = Reduce(total, r);
    if (stop(i, total)) return i;
  }
  return count;
}

int UpgradeData::CalculateBuys(int multiplier) const {
  switch (multiplier) {
    case 1:
      return maxUpgradeLevel == 0 ? 10 : ClampToInt(std::min<std::int64_t>(10, std::int64_t{maxUpgradeLevel} - Level));
    case 2:
      return maxUpgradeLevel == 0 ? 100
                                  : ClampToInt(std::min<std::int64_t>(100, std::int64_t{maxUpgradeLevel} - Level));
    case 3: {
      const int cap = (maxUpgradeLevel != 0 && maxUpgradeLevel <= maxBuysCap - 1) ? maxUpgradeLevel : maxBuysCap;
      if (cap < 0) return 1;
      const double amount = currency && currency->Value() ? currency->Value()->RuntimeValue : 0.0;
      double total = 0.0;
      const int i = AddPrices(Level, cap + 1, total,
                              [&](int index, double sum) { return sum >= amount || index + 1 > cap; });
      return i == 0 ? 1 : i;
    }
    default:
      return 1;
  }
}

int UpgradeData::GetPossibleBuys(int multiplier) const {
  const int buys = CalculateBuys(multiplier);
  const int highest = HighestLevel();
  if (std::int64_t{Level} + buys > highest) return ClampToInt(std::int64_t{highest} - Level);
  return buys;
}

double UpgradeData::CalculateCost(int multiplier) const { return CostOfBuys(GetPossibleBuys(multiplier)); }

double UpgradeData::CostOfBuys(int buys) const {
  if (buys <= 0) return 0.0;
  double total = 0.0;
  AddPrices(Level, buys, total, [](int, double) { return false; });
  return total;
}

void UpgradeData::AddLevel(int levels) {
  if (!CanAddLevel(levels)) return;
  Upgrade(Level + levels);
  Level += levels;
  RaiseEffectEvents();
}

void UpgradeData::SetLevel(int level) {
  if (level < 0 || level > HighestLevel()) return;
  Upgrade(level);
  Level = level;
  RaiseEffectEvents();
}

void UpgradeData::Upgrade(int level) {
  // Every level change writes the value of the last step reached, so a purchase of several
  // levels or a loaded level between two steps shows and uses the same value.
  for (const redoubt::Upgrade& effect : upgrades) effect.WriteValueAtLevel(level);
}

void UpgradeData::RaiseEffectEvents() const {
  for (const redoubt::Upgrade& effect : upgrades) {
    if (effect.eventToTrigger != Event::None) EventManager::TriggerEvent(effect.eventToTrigger, emptyEventParam);
  }
}

bool UpgradeData::Unlocked() const {
  return std::all_of(featureUnlockConditions.begin(), featureUnlockConditions.end(),
                     [](const FeatureUnlockData* feature) { return !feature || feature->unlocked; });
}

bool UpgradeData::UnlockedForTheFirstTime() const {
  return std::any_of(featureUnlockConditions.begin(), featureUnlockConditions.end(),
                     [](const FeatureUnlockData* feature) { return feature && !feature->hasBeenUnlockedPreviously; });
}

}  // namespace redoubt
