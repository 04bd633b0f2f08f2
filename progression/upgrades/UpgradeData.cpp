#include "progression/upgrades/UpgradeData.h"

#include <cmath>
#include <cstdint>

#include "core/EventManager.h"

namespace redoubt {
namespace {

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

int UpgradeData::AddPrices(int count, double& total, double stopAt) const {
  const bool reduce = IsRegular() && costReduction != nullptr;
  const double r = reduce ? static_cast<double>(costReduction->RuntimeValue) : 0.0;
  const bool grows = costModifier.GetModifier(0.0) != 0.0;
  // Each level's price is the previous one modified once more, exactly as walking from the
  // first level would give it; the reduction works on the running total after every level, not
  // on each price.
  return SumPrices(
      PriceOfLevel(Level), count, total, stopAt,
      [this, grows](double price) { return grows ? costModifier.Modify(price) : price; },
      [reduce, r](double sum) { return reduce ? Reduce(sum, r) : sum; });
}

bool UpgradeData::DescribePrices(PriceKey& key) const {
  // A formula may read shared values that change between two walks.
  if (costModifier.valueModifierFormulaDouble != nullptr) return false;
  const bool reduce = IsRegular() && costReduction != nullptr;
  key.Add(std::int64_t{Level});
  key.Add(std::int64_t{baseCost});
  key.Add(static_cast<std::int64_t>(costModifier.operationType));
  key.Add(static_cast<std::int64_t>(costModifier.modifierType));
  key.Add(static_cast<double>(costModifier.valueModifier));
  key.Add(std::int64_t{reduce});
  key.Add(reduce ? static_cast<double>(costReduction->RuntimeValue) : 0.0);
  return true;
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

}  // namespace redoubt
