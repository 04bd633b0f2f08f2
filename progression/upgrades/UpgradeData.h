#pragma once
// A levelled purchase that rebuilds shared tuning values from its level. Priced in one currency;
// the price of each level grows from baseCost by costModifier. Upgrades priced in "Money" are
// the regular ones (reset by a prestige, and cheaper by costReduction); the others are permanent.
//
// The purchase multiplier state (purchaseMultiplier) chooses how many levels one tap buys:
// 0 buys 1, 1 buys 10, 2 buys 100, 3 (MAX) as many as the currency allows, at least 1.

#include <string>
#include <vector>

#include "core/DataAsset.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/StatModifier.h"
#include "progression/upgrades/Upgrade.h"

namespace redoubt {

class CurrencyData;
class FeatureUnlockData;

class UpgradeData final : public DataAsset {
 public:
  static constexpr int maxBuysCap = 9999;
  // The highest level any upgrade reaches, whatever its maximum. Far above what a run can pay
  // for (the shipped prices pass the largest double before level 5,500, and such prices cannot
  // be bought), and low enough that rebuilding an effect from the first level, as every level
  // change does, stays quick even for a hostile save file.
  static constexpr int levelBound = 1'000'000;

  using DataAsset::DataAsset;

  // The price of the levels a tap would buy (not rounded); 0 when nothing can be bought.
  double CalculateCost(int multiplier) const;
  // The raw count for the multiplier state (MAX: the largest count whose total stays strictly
  // below the amount held, at least 1, at most the cap).
  int CalculateBuys(int multiplier) const;
  // CalculateBuys limited by the maximum level.
  int GetPossibleBuys(int multiplier) const;
  // The price of the next `buys` levels from the current one (what CalculateCost gives for a
  // multiplier whose possible count is `buys`), for callers that already know the count.
  double CostOfBuys(int buys) const;
  // The price of the level bought at `level` (0 for the first one), before any reduction.
  double PriceOfLevel(int level) const;

  // The level beyond which no change goes: the maximum level, or levelBound when there is none
  // or it is larger.
  int HighestLevel() const;
  // Whether AddLevel(levels) would take: at least one level, and not past HighestLevel. A buyer
  // asks this before taking the price.
  bool CanAddLevel(int levels) const;

  // Level changes write the effect values, then raise each effect's event in list order. Past
  // HighestLevel or below 0 they are ignored.
  void AddLevel(int levels);
  void SetLevel(int level);
  void ResetUpgrade() { SetLevel(0); }
  // Writes every effect's value for the level.
  void Upgrade(int level);

  bool AtMaxLevel() const { return Level != 0 && Level == HighestLevel(); }
  bool UpgradeHasMaxLevel() const { return maxUpgradeLevel != 0; }
  // Every listed condition that is present is unlocked (an empty list counts as unlocked).
  bool Unlocked() const;
  // Some present condition has never been seen unlocked before.
  bool UnlockedForTheFirstTime() const;
  // Priced in the currency named "Money": reset by a prestige, reduced by costReduction.
  bool IsRegular() const;

  const std::string& Label() const { return label; }
  const std::string& Description() const { return description; }
  int MaxUpgradeLevel() const { return maxUpgradeLevel; }
  CurrencyData* Currency() const { return currency; }
  const std::vector<redoubt::Upgrade>& Upgrades() const { return upgrades; }
  std::vector<redoubt::Upgrade>& Upgrades() { return upgrades; }

  int Level = 0;
  std::string label;
  std::string description;
  int maxUpgradeLevel = 0;
  std::vector<FeatureUnlockData*> featureUnlockConditions;
  CurrencyData* currency = nullptr;
  int baseCost = 0;
  StatModifier costModifier;
  FloatVariable* costReduction = nullptr;  // percent; optional
  std::vector<redoubt::Upgrade> upgrades;
  // The effect events carry no payload: no list at all, as the bus rule for such events asks.
  EventParam emptyEventParam;

 private:
  // Adds `count` level prices from `fromLevel` on to a running total, reducing the total after
  // each level; `stop` may end the walk early and returns the levels added.
  template <class Stop>
  int AddPrices(int fromLevel, int count, double& total, Stop stop) const;
  void RaiseEffectEvents() const;
  bool PriceCacheMatches() const;

  // The price of the last level asked for, so that pricing from a high level does not walk
  // every level from the first one again. Used only while the modifier has no formula (a
  // formula may read shared values that change) and the cost fields are unchanged.
  struct PriceCache {
    bool valid = false;
    int level = 0;
    int baseCost = 0;
    OperationType operationType = OperationType::Add;
    ModifierType modifierType = ModifierType::Constant;
    float valueModifier = 0.0f;
    double price = 0.0;
  };
  mutable PriceCache priceCache;
};

}  // namespace redoubt
