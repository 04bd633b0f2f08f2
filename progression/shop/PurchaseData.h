#pragma once
// One item of the shop (above all a support unit): how many are owned, an optional limit, a
// price that grows with every item owned, and the features that must be unlocked before it is
// offered. Every item bought announces itself with OnItemPurchased, so the unit spawner can place
// one unit per item.
//
// The count and the limit are shared values: offline progress reads the harvester count, and
// upgrades or research may raise a limit.

#include <string>
#include <vector>

#include "core/DataAsset.h"
#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "core/StatModifier.h"

namespace redoubt {

class CurrencyData;
class FeatureUnlockData;

class PurchaseData : public DataAsset {
 public:
  // The purchase multiplier states shared with upgrades and research: x1, x10, x100 and MAX.
  static constexpr int kMultiplierX10 = 1;
  static constexpr int kMultiplierX100 = 2;
  static constexpr int kMultiplierMax = 3;

  PurchaseData();
  explicit PurchaseData(std::string assetName);

  // The price of the items one tap buys in this multiplier state, rounded to a whole number with
  // halves to even; 0 when there is nothing to buy.
  double CalculateCost(int multiplier) const;
  // The raw count for the multiplier state. MAX is the largest count whose unrounded total stays
  // strictly below the amount held, at least 1.
  int CalculateBuys(int multiplier) const;
  // CalculateBuys, cut to what is left below the limit.
  int GetPossibleBuys(int multiplier) const;

  // Whether AddLevel(count) would take: count not negative, a count to add it to, neither the
  // limit nor the largest int passed. A buyer asks this before taking the price.
  bool CanAddLevel(int count) const;
  // Raises OnItemPurchased once per item, then adds count to the owned count. Ignored when
  // CanAddLevel refuses.
  void AddLevel(int count);
  // Sets the owned count without any event (loading, the reset). Ignored when count is negative
  // or beyond the limit.
  void SetLevel(int count);
  void ResetPurchase() { SetLevel(0); }

  // Owned is not 0 and equals the limit.
  bool AtMaxLevel() const;
  bool PurchaseHasLimit() const;
  // Every listed feature that is present is unlocked (an empty list counts as unlocked).
  bool Unlocked() const;
  // Some listed feature has never been unlocked before.
  bool UnlockedForTheFirstTime() const;

  const std::string& Label() const { return label; }
  const std::string& Description() const { return description; }
  IntVariable* PurchaseLimit() const { return purchaseLimit; }
  CurrencyData* Currency() const { return currency; }
  // The name of the template one purchase places in the battlefield; empty for an item that
  // places nothing.
  const std::string& PurchaseTemplate() const { return purchaseTemplate; }
  IntVariable* NumberPurchased() const { return numberPurchased; }

  IntVariable* numberPurchased = nullptr;
  std::string label;
  std::string description;
  IntVariable* purchaseLimit = nullptr;  // 0 means no limit
  std::vector<FeatureUnlockData*> featureUnlockConditions;
  CurrencyData* currency = nullptr;
  int baseCost = 0;
  StatModifier costModifier;
  std::string purchaseTemplate;

 private:
  int Owned() const;
  int Limit() const;
  double AmountHeld() const;
  // The price of the item bought when `owned` are owned.
  double PriceAt(int owned) const;
  // The next item's price from this one's: the modifier grows it once per item.
  double NextPrice(double price) const;

  // Reused for every announcement of this item; listeners read it during the call only.
  EventParam itemPurchasedParam;
};

}  // namespace redoubt
