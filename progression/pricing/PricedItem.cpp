#include "progression/pricing/PricedItem.h"

#include <algorithm>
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
      double total = 0.0;
      // The total is compared unrounded, so MAX may count one whose rounded price is then just
      // out of reach; the entry shows that as not affordable.
      const int buys = AddPrices(std::min(cap, walkLimit), total, AmountHeld());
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

double PricedItem::CostOfBuys(int buys) const {
  if (buys <= 0) return 0.0;
  double total = 0.0;
  AddPrices(buys, total, kNoStop);
  return RoundCost(total);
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
