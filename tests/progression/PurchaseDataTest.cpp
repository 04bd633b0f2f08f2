#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "progression/shop/PurchaseData.h"

namespace redoubt {
namespace {

StatModifier Constant(OperationType operation, float value) {
  StatModifier modifier;
  modifier.operationType = operation;
  modifier.modifierType = ModifierType::Constant;
  modifier.valueModifier = value;
  return modifier;
}

// One item priced in money, with its count and limit, on a scene that holds the bus.
class PurchaseDataTest : public ::testing::Test {
 protected:
  PurchaseDataTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    money.value = &moneyAmount;
    item.numberPurchased = &owned;
    item.purchaseLimit = &limit;
    item.currency = &money;
    item.baseCost = 10;
    item.costModifier = Constant(OperationType::Multiply, 2.0f);
  }

  void Set(int ownedCount, int limitValue, double held) {
    owned.RuntimeValue = ownedCount;
    limit.RuntimeValue = limitValue;
    moneyAmount.RuntimeValue = held;
  }

  Scene scene;
  DoubleVariable moneyAmount{"moneyAmount"};
  CurrencyData money{"Money"};
  IntVariable owned{"dronesPurchased"};
  IntVariable limit{"dronePurchaseLimit"};
  PurchaseData item{"dronePurchase"};
};

TEST_F(PurchaseDataTest, PriceGrowsPerItemOwnedAndSumsTheItemsOfATap) {
  struct Case {
    int owned, limit, state;
    double held;
    int buys;
    double cost;
  };
  // Prices 10, 20, 40, 80 ... (x2 per item owned).
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 1, 10},               // x1
      {2, 0, 0, 0, 1, 40},               // the third item costs 10 x 2^2
      {0, 0, 1, 0, 10, 10230},           // x10 without a limit: 10 x (2^10 - 1)
      {0, 0, 2, 0, 100, 10 * (0x1p100 - 1)},
      {20, 25, 1, 0, 5, 10 * (0x1p25 - 0x1p20)},  // x10 and x100 stop at the limit
      {20, 25, 2, 0, 5, 10 * (0x1p25 - 0x1p20)},
      {3, 3, 1, 0, 0, 0},                // nothing left to buy costs nothing
      {0, 0, 7, 1e9, 1, 10},             // an unknown state buys one
  };
  for (const Case& c : cases) {
    Set(c.owned, c.limit, c.held);
    SCOPED_TRACE("owned " + std::to_string(c.owned) + " limit " + std::to_string(c.limit) + " state " +
                 std::to_string(c.state));
    EXPECT_EQ(item.GetPossibleBuys(c.state), c.buys);
    EXPECT_DOUBLE_EQ(item.CalculateCost(c.state), c.cost);
  }
}

TEST_F(PurchaseDataTest, AModifierOfZeroKeepsEveryItemAtTheBaseCostAndCostsRoundHalvesToEven) {
  item.costModifier = Constant(OperationType::Add, 0.0f);
  Set(5, 0, 0);
  EXPECT_EQ(item.CalculateCost(1), 100);

  // Prices 1, 1.5, 2, 2.5: single items at 1.5 and 2.5 round to the even neighbours 2 and 2.
  item.baseCost = 1;
  item.costModifier = Constant(OperationType::Add, 0.5f);
  Set(1, 0, 0);
  EXPECT_EQ(item.CalculateCost(0), 2);
  Set(3, 0, 0);
  EXPECT_EQ(item.CalculateCost(0), 2);
  Set(0, 0, 0);
  EXPECT_EQ(item.CalculateCost(1), 32);  // 1 + 1.5 + ... + 5.5 = 32.5
}

TEST_F(PurchaseDataTest, MaxBuysWhatTheUnroundedTotalStaysStrictlyBelow) {
  struct Case {
    int owned, limit;
    double held;
    int buys;
  };
  // Prices 10, 20, 40, 80: totals 10, 30, 70, 150.
  const std::vector<Case> cases = {
      {0, 0, 5, 1},      // cannot pay one: still one, and it is not affordable
      {0, 0, 10, 1},     // exactly one item's price: the first total already reaches it
      {0, 0, 70, 2},     // exactly three items' price buys two
      {0, 0, 70.5, 3},
      {0, 0, 69.5, 2},
      {0, 3, 1e12, 3},   // the limit caps MAX
      {2, 3, 1e12, 1},   // ... and what is left of it cuts the count
  };
  for (const Case& c : cases) {
    Set(c.owned, c.limit, c.held);
    SCOPED_TRACE("held " + std::to_string(c.held) + " limit " + std::to_string(c.limit));
    EXPECT_EQ(item.GetPossibleBuys(PurchaseData::kMultiplierMax), c.buys);
  }
  Set(0, -4, 1e12);
  EXPECT_EQ(item.CalculateBuys(PurchaseData::kMultiplierMax), 1);  // a negative cap
  item.costModifier = Constant(OperationType::Add, 0.0f);
  Set(0, 0, 1e300);
  EXPECT_EQ(item.CalculateBuys(PurchaseData::kMultiplierMax), 9999);  // the cap without a limit
}

TEST_F(PurchaseDataTest, MaxCountsAnItemWhoseRoundedPriceIsThenOutOfReach) {
  // Prices 5 and 6.5: the total 11.5 stays below 11.7, so MAX takes both items, but the price
  // shown and paid is 11.5 rounded to 12.
  item.baseCost = 5;
  item.costModifier = Constant(OperationType::Add, 1.5f);
  Set(0, 0, 11.7);
  EXPECT_EQ(item.GetPossibleBuys(PurchaseData::kMultiplierMax), 2);
  EXPECT_EQ(item.CalculateCost(PurchaseData::kMultiplierMax), 12);
}

TEST_F(PurchaseDataTest, AddLevelAnnouncesEveryItemBeforeTheCountRises) {
  std::vector<int> countsSeen;
  const auto listener = EventListener::FromCallable([&](const EventParam& param) {
    EXPECT_EQ(param.GetAsset<PurchaseData>(0), &item);
    countsSeen.push_back(owned.RuntimeValue);
  });
  EventManager::StartListening(Event::OnItemPurchased, listener);
  Set(2, 0, 0);
  item.AddLevel(10);
  EXPECT_EQ(countsSeen, std::vector<int>(10, 2));
  EXPECT_EQ(owned.RuntimeValue, 12);

  countsSeen.clear();
  item.AddLevel(0);
  item.AddLevel(-1);
  EXPECT_TRUE(countsSeen.empty());
  EXPECT_EQ(owned.RuntimeValue, 12);
  EventManager::StopListening(Event::OnItemPurchased, listener);
}

TEST_F(PurchaseDataTest, CountsBeyondTheLimitAreRefusedSilently) {
  int announcements = 0;
  const auto listener = EventListener::FromCallable([&](const EventParam&) { ++announcements; });
  EventManager::StartListening(Event::OnItemPurchased, listener);
  Set(2, 3, 0);
  item.AddLevel(2);
  EXPECT_EQ(owned.RuntimeValue, 2);
  item.AddLevel(1);
  EXPECT_EQ(owned.RuntimeValue, 3);
  EXPECT_TRUE(item.AtMaxLevel());
  EXPECT_EQ(announcements, 1);

  item.SetLevel(4);
  EXPECT_EQ(owned.RuntimeValue, 3);
  item.SetLevel(-1);
  EXPECT_EQ(owned.RuntimeValue, 3);
  item.ResetPurchase();
  EXPECT_EQ(owned.RuntimeValue, 0);
  EXPECT_FALSE(item.AtMaxLevel());  // 0 owned is never the maximum
  limit.RuntimeValue = 0;
  item.SetLevel(500);
  EXPECT_EQ(owned.RuntimeValue, 500);
  EXPECT_FALSE(item.PurchaseHasLimit());
  EXPECT_EQ(announcements, 1);  // setting a count announces nothing
  EventManager::StopListening(Event::OnItemPurchased, listener);
}

}  // namespace
}  // namespace redoubt
