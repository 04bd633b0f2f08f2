#pragma once
// One item of the shop (above all a support unit): how many are owned, an optional limit, a
// price that grows with every item owned, and the features that must be unlocked before it is
// offered. Every item bought announces itself with OnItemPurchased, so the unit spawner can place
// one unit per item.
//
// The count and the limit are shared values: offline progress reads the harvester count, and
// upgrades or research may raise a limit.

#include <string>

#include "core/EventParam.h"
#include "core/IntVariable.h"
#include "core/StatModifier.h"
#include "progression/pricing/PricedItem.h"

namespace redoubt {

class PurchaseData : public PricedItem {
 public:
  PurchaseData();
  explicit PurchaseData(std::string assetName);

  int Owned() const override;
  // The limit's value.
  int Maximum() const override;

  // Whether AddLevel(count) would take: count not negative, a count to add it to, neither the
  // limit nor the largest int passed. A buyer asks this before taking the price.
  bool CanAddLevel(int count) const override;
  // Raises OnItemPurchased once per item, then adds count to the owned count. Ignored when
  // CanAddLevel refuses.
  void AddLevel(int count) override;
  // Sets the owned count without any event (loading, the reset). Ignored when count is negative
  // or beyond the limit.
  void SetLevel(int count);
  void ResetPurchase() { SetLevel(0); }

  bool PurchaseHasLimit() const { return HasMaximum(); }

  IntVariable* PurchaseLimit() const { return purchaseLimit; }
  // The name of the template one purchase places in the battlefield; empty for an item that
  // places nothing.
  const std::string& PurchaseTemplate() const { return purchaseTemplate; }
  IntVariable* NumberPurchased() const { return numberPurchased; }

  // With the label, description, unlock conditions, currency and baseCost of every priced item.
  IntVariable* numberPurchased = nullptr;
  IntVariable* purchaseLimit = nullptr;  // 0 means no limit
  StatModifier costModifier;
  std::string purchaseTemplate;

 protected:
  // The price of a tap is the summed total rounded to a whole number, halves to even; MAX still
  // compares the unrounded total with the amount held.
  double RoundCost(double total) const override;

 private:
  int AddPrices(int count, double& total, double stopAt) const override;
  bool DescribePrices(PriceKey& key) const override;
  // The price of the item bought when `owned` are owned.
  double PriceAt(int owned) const;
  // The next item's price from this one's: the modifier grows it once per item.
  double NextPrice(double price) const;

  // Reused for every announcement of this item; listeners read it during the call only.
  EventParam itemPurchasedParam;
};

}  // namespace redoubt
