#pragma once
// A levelled purchase that rebuilds shared tuning values from its level. Priced in one currency;
// the price of each level grows from baseCost by costModifier. Upgrades priced in "Money" are
// the regular ones (reset by a prestige, and cheaper by costReduction); the others are permanent.
//
// How many levels one tap buys follows the purchase multiplier (PricedItem).

#include <vector>

#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/StatModifier.h"
#include "progression/pricing/PricedItem.h"
#include "progression/upgrades/Upgrade.h"

namespace redoubt {

class UpgradeData final : public PricedItem {
 public:
  // The highest level any upgrade reaches, whatever its maximum. Far above what a run can pay
  // for (the shipped prices pass the largest double before level 5,500, and such prices cannot
  // be bought), and low enough that rebuilding an effect from the first level, as every level
  // change does, stays quick even for a hostile save file.
  static constexpr int levelBound = 1'000'000;

  using PricedItem::PricedItem;

  int Owned() const override { return Level; }
  int Maximum() const override { return maxUpgradeLevel; }
  int Ceiling() const override { return HighestLevel(); }

  // The price of the level bought at `level` (0 for the first one), before any reduction. The
  // price of a tap (CalculateCost) is not rounded.
  double PriceOfLevel(int level) const;

  // The level beyond which no change goes: the maximum level, or levelBound when there is none
  // or it is larger.
  int HighestLevel() const;
  // Whether AddLevel(levels) would take: at least one level, and not past HighestLevel. A buyer
  // asks this before taking the price.
  bool CanAddLevel(int levels) const override;

  // Level changes write the effect values, then raise each effect's event in list order. Past
  // HighestLevel or below 0 they are ignored.
  void AddLevel(int levels) override;
  void SetLevel(int level);
  void ResetUpgrade() { SetLevel(0); }
  // Writes every effect's value for the level.
  void Upgrade(int level);

  bool UpgradeHasMaxLevel() const { return HasMaximum(); }

  int MaxUpgradeLevel() const { return maxUpgradeLevel; }
  const std::vector<redoubt::Upgrade>& Upgrades() const { return upgrades; }
  std::vector<redoubt::Upgrade>& Upgrades() { return upgrades; }

  // With the label, description, unlock conditions, currency and baseCost of every priced item.
  int Level = 0;
  int maxUpgradeLevel = 0;
  StatModifier costModifier;
  FloatVariable* costReduction = nullptr;  // percent, off the running total of money prices; optional
  std::vector<redoubt::Upgrade> upgrades;
  // The effect events carry no payload: no list at all, as the bus rule for such events asks.
  EventParam emptyEventParam;

 private:
  // Reduces the running total after each level.
  int AddPrices(int count, double& total, double stopAt) const override;
  bool DescribePrices(PriceKey& key) const override;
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
