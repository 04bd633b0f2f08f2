#pragma once
// One entry of a shop list in the bottom menu: the item's name, description and owned count, the
// price and count the next tap buys under the purchase multiplier, and a buy button that is
// enabled only while that price can be paid and the limit is not reached. Refreshes on every
// currency change and multiplier change.

#include "progression/pricing/PricedListItemController.h"

namespace redoubt {

class Button;
class PurchaseData;

class PurchaseListItemController : public PricedListItemController {
 public:
  struct Definition {
    PricedListItemController::Definition entry{};
    Button* purchaseButtoon = nullptr;  // spelt as the authored field is
  };

  PurchaseListItemController() = default;
  explicit PurchaseListItemController(const Definition& definition)
      : PricedListItemController(definition.entry), purchaseButtoon(definition.purchaseButtoon) {}

  // Called by the bottom menu when it creates the entry; shows the item at once.
  void SetData(PurchaseData* data);
  // The buy button: spends the price, then adds the items one announcement at a time. Does
  // nothing when the price cannot be paid or nothing is left to buy.
  void Purchase() { Buy(); }

  Button* purchaseButtoon = nullptr;
  PurchaseData* purchaseData = nullptr;

 protected:
  PricedItem* Item() const override;
  Button* BuyButton() const override { return purchaseButtoon; }
  // The heading and the owned count.
  void DescribeItem(int count) override;
  // The price and the count the next tap buys.
  void DescribePrice(int count, double cost) override;
  // At the limit, or past it (a limit lowered under the owned count leaves nothing to buy).
  bool NothingLeftToBuy(int count) const override;
};

}  // namespace redoubt
