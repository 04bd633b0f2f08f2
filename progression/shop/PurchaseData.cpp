/*
 * Prices and counts the purchases of one shop item. The price follows from the owned count:
 * baseCost is put through costModifier once per item owned, and a purchase of several sums the
 * successive prices. AddLevel relies on CanAddLevel and announces each item before raising the
 * shared count, while SetLevel changes the count without events.
 */
#include "progression/shop/PurchaseData.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/EventManager.h"
#include "platform/Log.h"

namespace redoubt {

// The event parameter carries this object's own address, so both constructors have to set it.
PurchaseData::PurchaseData() : itemPurchasedParam(EventValue{static_cast<DataAsset*>(this)}) {}

PurchaseData::PurchaseData(std::string assetName)
    : PricedItem(std::move(assetName)), itemPurchasedParam(EventValue{static_cast<DataAsset*>(this)}) {}

int PurchaseData::Owned() const { return numberPurchased ? numberPurchased->RuntimeValue : 0; }

int PurchaseData::Maximum() const { return purchaseLimit ? purchaseLimit->RuntimeValue : 0; }

double PurchaseData::NextPrice(double price) const {
  return costModifier.GetModifier(0.0) != 0.0 ? costModifier.Modify(price) : price;
}

double PurchaseData::PriceAt(int owned) const {
  double price = static_cast<double>(baseCost);
  if (costModifier.GetModifier(0.0) == 0.0) return price;
  // Applied step by step from baseCost: with 3 owned, the fourth item's price is baseCost modified
  // three times.
  for (int i = 0; i < owned; ++i) price = costModifier.Modify(price);
  return price;
}

// Starts at the price of the next item to buy. The sum passes through unchanged here, since
// rounding belongs to RoundCost.
int PurchaseData::AddPrices(int count, double& total, double stopAt) const {
  return SumPrices(
      PriceAt(Owned()), count, total, stopAt, [this](double price) { return NextPrice(price); },
      [](double sum) { return sum; });
}

bool PurchaseData::DescribePrices(PriceKey& key) const {
  // A formula may read shared values that change between two walks.
  if (costModifier.valueModifierFormulaDouble != nullptr) return false;
  // The key has to hold every input that PriceAt and NextPrice read; a new pricing input must be
  // added here too.
  key.Add(std::int64_t{Owned()});
  key.Add(std::int64_t{baseCost});
  key.Add(static_cast<std::int64_t>(costModifier.operationType));
  key.Add(static_cast<std::int64_t>(costModifier.modifierType));
  key.Add(static_cast<double>(costModifier.valueModifier));
  return true;
}

// Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
double PurchaseData::RoundCost(double total) const { return std::nearbyint(total); }

bool PurchaseData::CanAddLevel(int count) const {
  if (count < 0 || !numberPurchased) return false;
  // Held in 64 bits so that owned + count cannot overflow before it is compared. With a limit of
  // 10 and 8 owned, 2 more pass and 3 are refused.
  const std::int64_t owned = Owned();
  const int limit = Maximum();
  if (limit != 0 && owned + count > limit) return false;
  return owned + count <= std::numeric_limits<int>::max();
}

void PurchaseData::AddLevel(int count) {
  if (!CanAddLevel(count)) {
    // A negative count or a passed limit is refused silently; the other two refusals point at
    // a fault worth reporting.
    if (count >= 0 && !numberPurchased) {
      Log::Error("Shop item " + Name() + " has no numberPurchased to count its purchases.");
    } else if (count >= 0 && Maximum() == 0) {
      // With a counter present and no limit, the largest int is the one reason left for the
      // refusal.
      Log::Warning("Shop item " + Name() + " cannot count more purchases.");
    }
    return;
  }
  // One announcement per item, all before the count rises, so the spawner places each unit.
  for (int i = 0; i < count; ++i) EventManager::TriggerEvent(Event::OnItemPurchased, itemPurchasedParam);
  numberPurchased->RuntimeValue += count;
}

void PurchaseData::SetLevel(int count) {
  if (count < 0 || !numberPurchased) return;
  const int limit = Maximum();
  // A count beyond the limit is not cut down to it: with a limit of 10, setting 12 keeps the old
  // count.
  if (limit == 0 || count <= limit) numberPurchased->RuntimeValue = count;
}

}  // namespace redoubt
