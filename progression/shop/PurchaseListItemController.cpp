/*
 * Fills one shop entry's texts from its item and tells the shared priced-entry base, whose Buy the
 * button runs, which item it sells and when nothing is left. SetData must come first, because the
 * other overrides read purchaseData without a check.
 */
#include "progression/shop/PurchaseListItemController.h"

#include <string>

#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "progression/shop/PurchaseData.h"

namespace redoubt {

void PurchaseListItemController::SetData(PurchaseData* data) {
  purchaseData = data;
  ShowData();
}

PricedItem* PurchaseListItemController::Item() const { return purchaseData; }

bool PurchaseListItemController::NothingLeftToBuy(int count) const {
  (void)count;
  if (purchaseData->AtMaxLevel()) return true;
  // PurchaseHasLimit is tested before the limit is dereferenced. With 12 owned and a limit lowered
  // to 10, 12 > 10 leaves nothing to buy.
  return purchaseData->PurchaseHasLimit() && purchaseData->NumberPurchased() &&
         purchaseData->NumberPurchased()->RuntimeValue > purchaseData->PurchaseLimit()->RuntimeValue;
}

void PurchaseListItemController::DescribeItem(int count) {
  (void)count;
  const int owned = purchaseData->NumberPurchased() ? purchaseData->NumberPurchased()->RuntimeValue : 0;
  headingTextString = "<b>" + purchaseData->Label() + "</b>\n";
  descriptionTextString =
      purchaseData->Description() + "\n" + "Owned: <color=yellow>" + std::to_string(owned) + "</color>";
}

void PurchaseListItemController::DescribePrice(int count, double cost) {
  priceTextString = NumberFormatter::FormatBigNumber(cost, false);
  valueChangeTextString = "+" + NumberFormatter::FormatBigNumber(static_cast<double>(count), false);
}

}  // namespace redoubt
