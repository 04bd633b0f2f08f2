#include "progression/pricing/PricedItem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/DoubleVariable.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {
namespace {

int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

const char* PricedItem::MultiplierLabel(int state) {
  switch (state) {
    case kMultiplierX1:
      return "x1";
    case kMultiplierX10:
      return "x10";
    case kMultiplierX100:
      return "x100";
    case kMultiplierMax:
      return "MAX";
    default:
      return nullptr;
  }
}

double PricedItem::AmountHeld() const { return currency && currency->Value() ? currency->Value()->RuntimeValue : 0.0; }

int PricedItem::CountBuys(int multiplier, int walkLimit) const {
  const int maximum = Maximum();
  // x10 and x100 count against the authored maximum; GetPossibleBuys then cuts at the ceiling.
  const std::int64_t left = std::int64_t{maximum} - Owned();
  switch (multiplier) {
    case kMultiplierX10:
      return maximum == 0 ? 10 : ClampToInt(std::min<std::int64_t>(10, left));
    case kMultiplierX100:
      return maximum == 0 ? 100 : ClampToInt(std::min<std::int64_t>(100, left));
    case kMultiplierMax: {
      // The cap is the maximum itself, not what is left of it: GetPossibleBuys cuts the rest.
      const int cap = (maximum != 0 && maximum <= maxBuysCap - 1) ? maximum : maxBuysCap;
      if (cap < 0) return 1;
      // The total is compared unrounded, so MAX may count one whose rounded price is then just
      // out of reach; the entry shows that as not affordable.
      const int buys = AffordableCount(std::min(cap, walkLimit), AmountHeld());
      return buys == 0 ? 1 : buys;
    }
    default:
      return 1;
  }
}

int PricedItem::GetPossibleBuys(int multiplier) const {
  const int ceiling = Ceiling();
  const int owned = Owned();
  const std::int64_t left = std::int64_t{ceiling} - owned;
  // Whatever MAX would count past what is left, the cut below takes back.
  const int walkLimit = ceiling != 0 ? ClampToInt(std::min<std::int64_t>(left, maxBuysCap)) : maxBuysCap;
  const int buys = CountBuys(multiplier, walkLimit);
  if (ceiling != 0 && std::int64_t{owned} + buys > ceiling) return ClampToInt(left);
  return buys;
}

int PricedItem::AffordableCount(int limit, double held) const {
  PriceKey key;
  const bool keyed = DescribePrices(key);
  if (keyed && countMemo.valid && countMemo.key == key && countMemo.limit == limit && countMemo.lowHeld <= held &&
      held <= countMemo.highHeld) {
    return countMemo.added;
  }
  double total = 0.0;
  const int added = AddPrices(limit, total, held);
  if (!keyed || std::isnan(held)) return added;
  // The walk stopped early only on a sum that reached held; otherwise any larger amount buys
  // the same.
  const double high = added < limit ? total : std::numeric_limits<double>::infinity();
  if (countMemo.valid && countMemo.key == key && countMemo.limit == limit && countMemo.added == added &&
      std::bit_cast<std::uint64_t>(countMemo.highHeld) == std::bit_cast<std::uint64_t>(high)) {
    // The same stop from a smaller amount: every amount between buys the same too.
    countMemo.lowHeld = std::min(countMemo.lowHeld, held);
  } else {
    countMemo = CountMemo{true, key, limit, held, high, added};
  }
  return added;
}

double PricedItem::CostOfBuys(int buys) const {
  if (buys <= 0) return 0.0;
  PriceKey key;
  const bool keyed = DescribePrices(key);
  if (keyed && costMemo.valid && costMemo.key == key && costMemo.buys == buys) return RoundCost(costMemo.total);
  double total = 0.0;
  AddPrices(buys, total, kNoStop);
  if (keyed) costMemo = CostMemo{true, key, buys, total};
  return RoundCost(total);
}

void PricedItem::PriceKey::Add(double value) { Add(std::bit_cast<std::int64_t>(value)); }

void PricedItem::PriceKey::Add(const void* pointer) {
  Add(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
}

void PricedItem::PriceKey::Add(std::int64_t value) {
  if (size == words.size()) {
    overflowed = true;
    return;
  }
  words[size++] = static_cast<std::uint64_t>(value);
}

bool PricedItem::AtMaxLevel() const {
  const int owned = Owned();
  return owned != 0 && owned == Ceiling();
}

bool PricedItem::Unlocked() const {
  return std::all_of(featureUnlockConditions.begin(), featureUnlockConditions.end(),
                     [](const FeatureUnlockData* feature) { return !feature || feature->unlocked; });
}

bool PricedItem::UnlockedForTheFirstTime() const {
  return std::any_of(featureUnlockConditions.begin(), featureUnlockConditions.end(),
                     [](const FeatureUnlockData* feature) { return feature && !feature->hasBeenUnlockedPreviously; });
}

bool PricedItem::IsRegular() const { return currency && currency->Name() == "Money"; }

}  // namespace redoubt
