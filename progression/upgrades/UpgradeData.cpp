#include "progression/upgrades/UpgradeData.h"

#include <algorithm>

#include "core/EventManager.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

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
    if (reduce) total = total - total * r / 100.0;
    if (stop(i, total)) return i;
  }
  return count;
}

int UpgradeData::CalculateBuys(int multiplier) const {
  switch (multiplier) {
    case 1:
      return maxUpgradeLevel == 0 ? 10 : std::min(10, maxUpgradeLevel - Level);
    case 2:
      return maxUpgradeLevel == 0 ? 100 : std::min(100, maxUpgradeLevel - Level);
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
  if (maxUpgradeLevel != 0 && Level + buys > maxUpgradeLevel) return maxUpgradeLevel - Level;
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
  if (levels <= 0) return;
  if (maxUpgradeLevel != 0 && Level + levels > maxUpgradeLevel) return;
  Upgrade(Level + levels);
  Level += levels;
  RaiseEffectEvents();
}

void UpgradeData::SetLevel(int level) {
  if (level < 0) return;
  if (maxUpgradeLevel != 0 && level > maxUpgradeLevel) return;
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
