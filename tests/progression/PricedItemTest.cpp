#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/DoubleVariable.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/pricing/PricedItem.h"
#include "progression/research/ResearchData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {
namespace {

// A third kind of priced item, the way research will be one: its own count, maximum and ceiling,
// and prices that rise by baseCost per level (10, 20, 30 ...), with 1 taken off the running total
// after each level.
class Ticket final : public PricedItem {
 public:
  using PricedItem::PricedItem;

  int Owned() const override { return owned; }
  int Maximum() const override { return maximum; }
  int Ceiling() const override { return ceiling; }
  bool CanAddLevel(int count) const override { return count > 0; }
  void AddLevel(int count) override { owned += count; }

  int owned = 0;
  int maximum = 0;
  int ceiling = 0;

 private:
  int AddPrices(int count, double& total, double stopAt) const override {
    return SumPrices(
        baseCost * (owned + 1.0), count, total, stopAt, [this](double price) { return price + baseCost; },
        [](double sum) { return sum - 1.0; });
  }
};

class PricedItemTest : public ::testing::Test {
 protected:
  PricedItemTest() {
    money.value = &held;
    ticket.currency = &money;
    ticket.baseCost = 10;
  }

  DoubleVariable held{"moneyAmount"};
  CurrencyData money{"Money"};
  Ticket ticket{"ticket"};
};

TEST_F(PricedItemTest, EveryKindCountsATapByTheSameRules) {
  struct Case {
    const char* what;
    int owned, maximum, ceiling, state;
    double held;
    int buys, possible;
    double cost;
  };
  const std::vector<Case> cases = {
      {"x1", 0, 0, 0, PricedItem::kMultiplierX1, 0, 1, 1, 9},
      {"an unknown state buys one", 4, 0, 0, 7, 0, 1, 1, 49},
      {"x10 without a maximum", 0, 0, 0, PricedItem::kMultiplierX10, 0, 10, 10, 540},
      {"x10 cut to what the maximum leaves", 20, 25, 25, PricedItem::kMultiplierX10, 0, 5, 5, 1145},
      {"x100 the same", 20, 25, 25, PricedItem::kMultiplierX100, 0, 5, 5, 1145},
      // Counted against the maximum, then cut at the lower ceiling.
      {"x10 under a ceiling below the maximum", 20, 40, 22, PricedItem::kMultiplierX10, 0, 10, 2, 428},
      // Running totals 9, 28, 57, 96: a total equal to the amount held is not bought.
      {"MAX stays strictly below the amount held", 0, 0, 0, PricedItem::kMultiplierMax, 57, 2, 2, 28},
      {"MAX one more", 0, 0, 0, PricedItem::kMultiplierMax, 58, 3, 3, 57},
      {"MAX buys one it cannot pay", 3, 0, 0, PricedItem::kMultiplierMax, 5, 1, 1, 39},
      {"MAX capped at the maximum", 0, 2, 0, PricedItem::kMultiplierMax, 1e9, 2, 2, 28},
      {"MAX with a negative maximum", 0, -1, 0, PricedItem::kMultiplierMax, 1e9, 1, 1, 9},
      {"MAX cut at the ceiling", 3, 0, 5, PricedItem::kMultiplierMax, 1e9, PricedItem::maxBuysCap, 2, 88},
      {"MAX out of money before the ceiling", 3, 0, 5, PricedItem::kMultiplierMax, 45, 1, 1, 39},
      {"MAX past a ceiling lowered under the count", 6, 0, 5, PricedItem::kMultiplierMax, 1e9, PricedItem::maxBuysCap,
       -1, 0},
      {"nothing left below the ceiling", 5, 5, 5, PricedItem::kMultiplierX1, 1e9, 1, 0, 0},
  };
  for (const Case& c : cases) {
    ticket.owned = c.owned;
    ticket.maximum = c.maximum;
    ticket.ceiling = c.ceiling;
    held.RuntimeValue = c.held;
    EXPECT_EQ(ticket.CalculateBuys(c.state), c.buys) << c.what;
    EXPECT_EQ(ticket.GetPossibleBuys(c.state), c.possible) << c.what;
    EXPECT_EQ(ticket.CalculateCost(c.state), c.cost) << c.what;
  }
}

TEST_F(PricedItemTest, AtTheMaximumOnlyWhenSomethingIsOwnedAndTheCeilingIsReached) {
  EXPECT_FALSE(ticket.AtMaxLevel());  // nothing owned, no ceiling
  ticket.ceiling = 3;
  ticket.owned = 2;
  EXPECT_FALSE(ticket.AtMaxLevel());
  ticket.owned = 3;
  EXPECT_TRUE(ticket.AtMaxLevel());
  EXPECT_FALSE(ticket.HasMaximum());  // the ceiling bounds it, the authored maximum is none
}

// Every kind of priced item is unlocked by the same rule: every condition it names (an absent
// one counts as met) must be unlocked, and it is new while any of them has not been seen before.
template <class Item>
class PricedItemUnlockTest : public ::testing::Test {};

struct ItemNames {
  template <class Item>
  static std::string GetName(int) {
    if (std::is_same_v<Item, UpgradeData>) return "Upgrade";
    if (std::is_same_v<Item, PurchaseData>) return "Purchase";
    return "Research";
  }
};

using PricedKinds = ::testing::Types<UpgradeData, PurchaseData, ResearchData>;
TYPED_TEST_SUITE(PricedItemUnlockTest, PricedKinds, ItemNames);

TYPED_TEST(PricedItemUnlockTest, UnlockedNeedsEveryPresentConditionAndFirstTimeAnyUnseenOne) {
  TypeParam item{"item"};
  EXPECT_TRUE(item.Unlocked());
  EXPECT_FALSE(item.UnlockedForTheFirstTime());
  FeatureUnlockData a{"a"}, b{"b"};
  item.featureUnlockConditions = {&a, nullptr, &b};
  a.unlocked = true;
  EXPECT_FALSE(item.Unlocked());
  b.unlocked = true;
  EXPECT_TRUE(item.Unlocked());
  a.hasBeenUnlockedPreviously = true;
  EXPECT_TRUE(item.UnlockedForTheFirstTime());
  b.hasBeenUnlockedPreviously = true;
  EXPECT_FALSE(item.UnlockedForTheFirstTime());
}

}  // namespace
}  // namespace redoubt
