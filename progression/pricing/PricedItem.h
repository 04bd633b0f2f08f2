#pragma once
// What upgrades, shop items and research have in common: a level or owned count with an optional
// maximum, a price in one currency that starts at baseCost and grows with the count, features
// that must be unlocked before the item is offered, and the purchase multiplier that chooses how
// many levels or items one tap buys. The counting and pricing rules are written here once; each
// kind says where its count and maximum live and how its prices grow.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class CurrencyData;
class FeatureUnlockData;

class PricedItem : public DataAsset {
 public:
  // The purchase multiplier states, the value of the shared purchaseMultiplier: x1, x10, x100
  // and MAX (as many as the currency allows, at least 1).
  static constexpr int kMultiplierX1 = 0;
  static constexpr int kMultiplierX10 = 1;
  static constexpr int kMultiplierX100 = 2;
  static constexpr int kMultiplierMax = 3;
  // MAX never prices more than this many in one tap.
  static constexpr int maxBuysCap = 9999;
  // "x1", "x10", "x100", "MAX"; nullptr for any other state.
  static const char* MultiplierLabel(int state);

  using DataAsset::DataAsset;

  // The levels reached or items owned.
  virtual int Owned() const = 0;
  // The authored maximum of Owned; 0 means none.
  virtual int Maximum() const = 0;
  // The count nothing goes past; 0 when nothing bounds it.
  virtual int Ceiling() const { return Maximum(); }
  // Whether AddLevel(count) would take. A buyer asks this before taking the price.
  virtual bool CanAddLevel(int count) const = 0;
  virtual void AddLevel(int count) = 0;

  // The raw count for the multiplier state: x10 and x100 cut to what the maximum leaves; MAX the
  // largest count whose running total stays strictly below the amount held, at least 1, at most
  // the cap; any other state 1.
  int CalculateBuys(int multiplier) const { return CountBuys(multiplier, maxBuysCap); }
  // CalculateBuys, cut to what is left below the ceiling.
  int GetPossibleBuys(int multiplier) const;
  // The price of the levels or items one tap buys in this state; 0 when nothing can be bought.
  virtual double CalculateCost(int multiplier) const { return CostOfBuys(GetPossibleBuys(multiplier)); }
  // The price of the next `buys` levels or items (what CalculateCost gives for a state whose
  // possible count is `buys`), for callers that already know the count.
  double CostOfBuys(int buys) const;

  // Owned is not 0 and has reached the ceiling.
  bool AtMaxLevel() const;
  bool HasMaximum() const { return Maximum() != 0; }
  // Every listed condition that is present is unlocked (an empty list counts as unlocked).
  bool Unlocked() const;
  // Some present condition has never been seen unlocked before.
  bool UnlockedForTheFirstTime() const;
  // Priced in the currency named "Money": regular progress, which a prestige takes away.
  bool IsRegular() const;

  const std::string& Label() const { return label; }
  const std::string& Description() const { return description; }
  CurrencyData* Currency() const { return currency; }

  std::string label;
  std::string description;
  std::vector<FeatureUnlockData*> featureUnlockConditions;
  CurrencyData* currency = nullptr;
  int baseCost = 0;

 protected:
  // CalculateBuys, with MAX pricing no more than `walkLimit` levels or items: GetPossibleBuys
  // cuts at the ceiling anyway, so an item near it need not price the whole cap.
  virtual int CountBuys(int multiplier, int walkLimit) const;

  // A stopAt that no total reaches: every comparison with it is false.
  static constexpr double kNoStop = std::numeric_limits<double>::quiet_NaN();

  // Adds the prices of the next `count` levels or items, from Owned() on, to total in order, and
  // returns how many were added while total stayed below stopAt: the first one that brings total
  // to stopAt ends the walk, counted out.
  virtual int AddPrices(int count, double& total, double stopAt) const = 0;
  // The price of a tap from the summed total.
  virtual double RoundCost(double total) const { return total; }

  // The walk AddPrices needs, for any growth: `first` is the first price, grow(price) the next
  // one, and settle(total) the total once a price is in (a reduction, say).
  template <class Grow, class Settle>
  static int SumPrices(double first, int count, double& total, double stopAt, Grow grow, Settle settle) {
    // Summed in a local: the caller's total could be anything grow writes to, so summing into it
    // directly would store and reload it around every price.
    double sum = total;
    int added = 0;
    for (double price = first; added < count; price = grow(price)) {
      sum = settle(sum + price);
      if (sum >= stopAt || ++added == count) break;
    }
    total = sum;
    return added;
  }

  double AmountHeld() const;

  // Everything the walk of prices reads besides the amount held, in a few words: two walks with
  // equal keys add the same prices to the same totals.
  class PriceKey {
   public:
    void Add(double value);
    void Add(std::int64_t value);
    void Add(const void* pointer);
    // A key that outgrew its words (a kind adding too much) equals none.
    bool operator==(const PriceKey& other) const {
      return !overflowed && !other.overflowed && size == other.size && words == other.words;
    }

   private:
    std::array<std::uint64_t, 10> words{};
    std::size_t size = 0;
    bool overflowed = false;
  };
  // Fills the key and returns true when the kind's prices are a pure function of it; false
  // (prices that read shared values, a formula's) walks the prices on every question.
  virtual bool DescribePrices(PriceKey& key) const {
    (void)key;
    return false;
  }

 private:
  // The answer of the last MAX walk, for every amount held in [lowHeld, highHeld]: each price
  // summed before the stop stayed below lowHeld, the sum that stopped the walk is highHeld
  // (infinity when the walk reached its limit). A money change inside that range cannot change
  // the count, so the list refreshes it without walking again.
  struct CountMemo {
    bool valid = false;
    PriceKey key;
    int limit = 0;
    double lowHeld = 0.0;
    double highHeld = 0.0;
    int added = 0;
  };
  // The summed price of the last count priced.
  struct CostMemo {
    bool valid = false;
    PriceKey key;
    int buys = 0;
    double total = 0.0;
  };
  // How many prices, from Owned() on and at most limit, sum to totals below held (the walk's
  // count, remembered while the key holds).
  int AffordableCount(int limit, double held) const;

  mutable CountMemo countMemo;
  mutable CostMemo costMemo;
};

}  // namespace redoubt
