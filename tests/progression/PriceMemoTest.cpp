/*
 * Checks that an upgrade and a shop item keep giving the right MAX count and price while the data
 * behind their prices changes between calls. Two tests run a table of steps against one item: a
 * step may change inputs, then sets the money held and asks for count and cost. Changes add up
 * from step to step, so the order of a table matters. The last test compares a reused upgrade with
 * a newly built one at each amount.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "progression/currency/CurrencyData.h"
#include "progression/pricing/PricedItem.h"
#include "progression/shop/PurchaseData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {
namespace {

StatModifier Modifier(OperationType op, float value) {
  StatModifier m;
  m.operationType = op;
  m.modifierType = ModifierType::Constant;
  m.valueModifier = value;
  return m;
}

// The list asks MAX for its count and price on every money change and remembers the last walk;
// every change to what the prices are made of must give the answer a fresh walk gives.
class PriceMemoTest : public ::testing::Test {
 protected:
  PriceMemoTest() {
    money.value = &amount;
    // Gems share the amount with money, so switching the currency changes whether the reduction
    // applies but not what can be spent.
    gems.value = &amount;
    upgrade.currency = &money;
    upgrade.baseCost = 10;
    upgrade.costModifier = Modifier(OperationType::Multiply, 2.0f);
    upgrade.costReduction = &reduction;
    shop.currency = &money;
    shop.baseCost = 10;
    shop.costModifier = Modifier(OperationType::Multiply, 2.0f);
    // The shop item's price starts from this count: with 2 owned, the first price is 10 x 2^2 =
    // 40.
    shop.numberPurchased = &owned;
  }

  DoubleVariable amount{"moneyAmount"};
  CurrencyData money{"Money"};
  CurrencyData gems{"Gems"};
  FloatVariable reduction{"upgradeCostReduction"};
  IntVariable owned{"dronesPurchased"};
  UpgradeData upgrade{"damageUpgrade"};
  PurchaseData shop{"dronePurchase"};
};

struct Step {
  const char* what;
  std::function<void()> change;
  double held;
  int buys;
  double cost;
};

// The level stays 1 once raised, so a base cost of 5 gives a first price of 5 x 2 = 10, and growth
// 3 gives 5 x 3 = 15. The reduction halves the running total, not the single price: 15 becomes
// 7.5, then (7.5 + 45) / 2 = 26.25.
TEST_F(PriceMemoTest, MaxFollowsEveryChangeOfAnUpgradesPrices) {
  const auto max = PricedItem::kMultiplierMax;
  const std::vector<Step> steps = {
      // 10, 20, 40, 80 sum to 10, 30, 70, 150.
      {"first walk", [] {}, 100.0, 3, 70.0},
      {"more money inside the same answer", [] {}, 120.0, 3, 70.0},
      {"a sum equal to the amount is out of reach", [] {}, 70.0, 2, 30.0},
      {"just past the fourth sum", [] {}, 150.5, 4, 150.0},
      // From level 1: 20, 40, 80, 160 sum to 20, 60, 140, 300.
      {"level", [this] { upgrade.Level = 1; }, 150.5, 3, 140.0},
      // 10, 20, 40, 80 again.
      {"base cost", [this] { upgrade.baseCost = 5; }, 150.5, 4, 150.0},
      // 15, 45, 135 sum to 15, 60, 195.
      {"growth", [this] { upgrade.costModifier.valueModifier = 3.0f; }, 150.5, 2, 60.0},
      // Halved after each: 7.5, 26.25, 80.625, 242.8125.
      {"reduction", [this] { reduction.RuntimeValue = 50.0f; }, 150.5, 3, 80.625},
      // Gems are not regular money: no reduction, 15, 60, 195 again.
      {"currency", [this] { upgrade.currency = &gems; }, 150.5, 2, 60.0},
      // Level 1 of 5 + 3n: 8, 11, 14 ... 32 sum to 8, 19, 33, 50, 70, 93, 119, 148, 180.
      {"operation", [this] { upgrade.costModifier.operationType = OperationType::Add; }, 150.5, 8, 148.0},
      {"less money", [] {}, 54.0, 4, 50.0},
      {"too little for one still counts one", [] {}, 1.0, 1, 8.0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    amount.RuntimeValue = step.held;
    // Count and cost are asked separately but must describe the same purchase. The expected costs
    // are exact in binary, so plain equality works.
    EXPECT_EQ(upgrade.GetPossibleBuys(max), step.buys);
    EXPECT_EQ(upgrade.CalculateCost(max), step.cost);
  }
}

TEST_F(PriceMemoTest, MaxFollowsEveryChangeOfAShopItemsPrices) {
  const auto max = PricedItem::kMultiplierMax;
  const std::vector<Step> steps = {
      // 10, 20, 40, 80 sum to 10, 30, 70, 150.
      {"first walk", [] {}, 100.0, 3, 70.0},
      // 40, 80, 160 sum to 40, 120.
      {"bought elsewhere", [this] { owned.RuntimeValue = 2; }, 100.0, 1, 40.0},
      {"more money", [] {}, 121.0, 2, 120.0},
      // 1 + 2.5n: 1, 3.5, 6, 8.5 sum to 1, 4.5, 10.5, 19; the price is rounded, halves to even.
      {"base cost and growth",
       [this] {
         // Left at 2 owned, the first price would be 1 + 2.5 x 2 = 6 and the second total 14.5, so
         // 12 would buy one item instead of three.
         owned.RuntimeValue = 0;
         shop.baseCost = 1;
         shop.costModifier = Modifier(OperationType::Add, 2.5f);
       },
       12.0, 3, 10.0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    amount.RuntimeValue = step.held;
    EXPECT_EQ(shop.GetPossibleBuys(max), step.buys);
    EXPECT_EQ(shop.CalculateCost(max), step.cost);
  }
}

TEST_F(PriceMemoTest, ANearlyFlatPriceGivesTheFreshWalksAnswerForEveryAmount) {
  // The long walk: 10 × 1.001^n less 5 % of the running total after each level, from level 150.
  reduction.RuntimeValue = 5.0f;
  // Growth this small makes long walks: a total near 1e6 takes over eight thousand levels. At
  // first the totals creep towards roughly 19 times the price, which puts amounts around 200 where
  // neighbouring totals lie close together.
  upgrade.costModifier.valueModifier = 1.001f;
  upgrade.Level = 150;
  // The amounts jump up and down and return to 1e6, so an answer remembered for one amount is
  // asked about larger, smaller and equal ones, and also about zero and a negative amount.
  const std::vector<double> amounts = {1e6, 1e6 + 1.0, 1e6, 150.0, 200.0, 199.0, 30.0, 12.0,
                                       11.0, 1e300, 0.0, -5.0, 215.0, 214.0, 1e6};
  for (double held : amounts) {
    SCOPED_TRACE(held);
    amount.RuntimeValue = held;
    // Built anew in each round, so it has no earlier walk to remember. It must copy every input of
    // the price, the level included, or the two answers would differ for another reason.
    UpgradeData fresh{"fresh"};
    fresh.currency = &money;
    fresh.baseCost = upgrade.baseCost;
    fresh.costModifier = upgrade.costModifier;
    fresh.costReduction = &reduction;
    fresh.Level = upgrade.Level;
    EXPECT_EQ(upgrade.GetPossibleBuys(PricedItem::kMultiplierMax), fresh.GetPossibleBuys(PricedItem::kMultiplierMax));
    EXPECT_EQ(upgrade.CalculateCost(PricedItem::kMultiplierMax), fresh.CalculateCost(PricedItem::kMultiplierMax));
  }
}

}  // namespace
}  // namespace redoubt
