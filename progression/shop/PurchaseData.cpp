#include "progression/shop/PurchaseData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/EventManager.h"
#include "platform/Log.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {
namespace {

// MAX never prices more than this many items in one tap.
constexpr int kMaxBuysCap = 9999;

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

PurchaseData::PurchaseData() : itemPurchasedParam(EventValue{static_cast<DataAsset*>(this)}) {}

PurchaseData::PurchaseData(std::string assetName)
    : DataAsset(std::move(assetName)), itemPurchasedParam(EventValue{static_cast<DataAsset*>(this)}) {}

int PurchaseData::Owned() const { return numberPurchased ? numberPurchased->RuntimeValue : 0; }

int PurchaseData::Limit() const { return purchaseLimit ? purchaseLimit->RuntimeValue : 0; }

double PurchaseData::AmountHeld() const {
  return currency && currency->Value() ? currency->Value()->RuntimeValue : 0.0;
}

double PurchaseData::NextPrice(double price) const {
  return costModifier.GetModifier(0.0) != 0.0 ? costModifier.Modify(price) : price;
}

double PurchaseData::PriceAt(int owned) const {
  double price = static_cast<double>(baseCost);
  if (costModifier.GetModifier(0.0) == 0.0) return price;
  for (int i = 0; i < owned; ++i) price = costModifier.Modify(price);
  return price;
}

int PurchaseData::CalculateBuys(int multiplier) const {
  const int owned = Owned();
  const int limit = Limit();
  const std::int64_t left = static_cast<std::int64_t>(limit) - owned;
  switch (multiplier) {
    case kMultiplierX10:
      return limit == 0 ? 10 : ClampToInt(std::min<std::int64_t>(10, left));
    case kMultiplierX100:
      return limit == 0 ? 100 : ClampToInt(std::min<std::int64_t>(100, left));
    case kMultiplierMax: {
      // The cap is the limit itself, not what is left of it: GetPossibleBuys cuts the rest.
      const int cap = (limit != 0 && limit <= kMaxBuysCap - 1) ? limit : kMaxBuysCap;
      if (cap < 0) return 1;
      const double held = AmountHeld();
      double total = 0.0;
      double price = PriceAt(owned);
      for (int i = 0;; ++i) {
        // The total is compared unrounded, so MAX may count an item whose rounded price is then
        // just out of reach; the button shows that as not affordable.
        total += price;
        if (held <= total || i + 1 > cap) return i == 0 ? 1 : i;
        price = NextPrice(price);
      }
    }
    default:
      return 1;
  }
}

int PurchaseData::GetPossibleBuys(int multiplier) const {
  const int buys = CalculateBuys(multiplier);
  const int owned = Owned();
  const int limit = Limit();
  if (limit != 0 && static_cast<std::int64_t>(owned) + buys > limit) {
    return ClampToInt(static_cast<std::int64_t>(limit) - owned);
  }
  return buys;
}

double PurchaseData::CalculateCost(int multiplier) const {
  const int buys = GetPossibleBuys(multiplier);
  if (buys <= 0) return 0.0;
  double total = 0.0;
  double price = PriceAt(Owned());
  for (int i = 0; i < buys; ++i) {
    total += price;
    price = NextPrice(price);
  }
  return std::nearbyint(total);
}

bool PurchaseData::CanAddLevel(int count) const {
  if (count < 0 || !numberPurchased) return false;
  const std::int64_t owned = Owned();
  const int limit = Limit();
  if (limit != 0 && owned + count > limit) return false;
  return owned + count <= std::numeric_limits<int>::max();
}

void PurchaseData::AddLevel(int count) {
  if (!CanAddLevel(count)) {
    // A negative count or a passed limit is refused silently; the other two refusals point at
    // a fault worth reporting.
    if (count >= 0 && !numberPurchased) {
      Log::Error("Shop item " + Name() + " has no numberPurchased to count its purchases.");
    } else if (count >= 0 && Limit() == 0) {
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
  const int limit = Limit();
  if (limit == 0 || count <= limit) numberPurchased->RuntimeValue = count;
}

bool PurchaseData::AtMaxLevel() const {
  const int owned = Owned();
  return owned != 0 && owned == Limit();
}

bool PurchaseData::PurchaseHasLimit() const { return Limit() != 0; }

bool PurchaseData::Unlocked() const {
  return std::all_of(featureUnlockConditions.begin(), featureUnlockConditions.end(),
                     [](const FeatureUnlockData* feature) { return !feature || feature->unlocked; });
}

bool PurchaseData::UnlockedForTheFirstTime() const {
  return std::any_of(featureUnlockConditions.begin(), featureUnlockConditions.end(),
                     [](const FeatureUnlockData* feature) { return feature && !feature->hasBeenUnlockedPreviously; });
}

}  // namespace redoubt
