/*
 * Pins down the arithmetic of research: the price and number of levels for a multiplier state, the
 * waiting time, the value a level gives, and the tier of a group. The tests set levels, queued
 * levels and modifiers directly on the data and call its methods, with no research manager
 * involved. Price and waiting time both start from the level plus the queued levels, so changing
 * how these are counted moves both. The group test adds up the levels of its items to find the
 * tier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"

namespace redoubt {
namespace {

// Builds a modifier that adds a fixed amount per level, which keeps the expected prices and values
// linear.
StatModifier Adds(float amount) {
  StatModifier modifier;
  modifier.operationType = OperationType::Add;
  modifier.valueModifier = amount;
  return modifier;
}

// One research item paid in research resources, priced 10 + 5 per level.
class ResearchDataTest : public ::testing::Test {
 protected:
  ResearchDataTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // MAX reads the money available through the currency, so a case only has to write held.
    resources.value = &held;
    item.currency = &resources;
    item.baseCost = 10;
    item.costIncreaseModifier = Adds(5.0f);
  }

  Scene scene;
  DoubleVariable held{"researchResourceAmount"};
  CurrencyData resources{"Research Resource"};
  ResearchData item{"item"};
};

TEST_F(ResearchDataTest, PricesGrowLinearlyFromTheLevelWithQueuedLevelsCountedIn) {
  struct Case {
    const char* what;
    int level, queued, state;
    double held, reduction;
    // 0 means no cap: with it, x10 at level 3 still buys ten.
    int maximum;
    double cost;
    int buys;
  };
  // Ten levels from level 3 cost 10 x 10 + 5 x (3 + 4 + ... + 12) = 100 + 375 = 475. MAX takes two
  // levels when exactly 25 + 30 = 55 is held, unlike the shop's MAX, which needs more than the
  // total. In an unknown state the count is 0, yet the cost still reads 1, the lowest price there
  // is.
  const std::vector<Case> cases = {
      {"x1 at level 3", 3, 0, PricedItem::kMultiplierX1, 0, 0, 0, 25, 1},
      {"x10 at level 3", 3, 0, PricedItem::kMultiplierX10, 0, 0, 0, 475, 10},
      {"queued levels raise the price", 2, 1, PricedItem::kMultiplierX1, 0, 0, 0, 25, 1},
      {"reductions above the price leave 1 a level", 3, 0, PricedItem::kMultiplierX10, 0, 1000, 0, 10, 10},
      {"MAX with exactly two levels' price takes both", 3, 0, PricedItem::kMultiplierMax, 25 + 30, 0, 0, 55, 2},
      {"MAX just short of two takes one", 3, 0, PricedItem::kMultiplierMax, 54, 0, 0, 25, 1},
      {"MAX that cannot pay one still counts one", 3, 0, PricedItem::kMultiplierMax, 0, 0, 0, 25, 1},
      {"x10 stops at the maximum", 3, 0, PricedItem::kMultiplierX10, 0, 0, 5, 25 + 30, 2},
      // A state the settings file made up buys nothing (upgrades and the shop buy one there).
      {"an unknown state above MAX buys none", 3, 0, 4, 1000, 0, 0, 1, 0},
      {"a negative state buys none", 3, 0, -1, 1000, 0, 0, 1, 0},
  };
  DoubleVariable reduction{"reduction"};
  item.costModifiers = {&reduction};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One item serves all the cases, so each case sets every input again and nothing carries over
    // from the one before.
    item.Level = c.level;
    item.numResearchQueued = c.queued;
    item.maxUpgradeLevel = c.maximum;
    held.RuntimeValue = c.held;
    reduction.RuntimeValue = c.reduction;
    EXPECT_EQ(item.CalculateCost(c.state), c.cost);
    EXPECT_EQ(item.GetPossibleBuys(c.state), c.buys);
  }
}

TEST_F(ResearchDataTest, ACostIsRoundedHalfToEvenAndNeverBelowOne) {
  item.baseCost = 0;
  // With a base of 0 the prices before rounding are 2.5, 3.5, 0.5 and 0. They round to 2, 4, 0 and
  // 0, and the last two are then raised to 1.
  for (const auto& [increase, level, cost] : std::vector<std::tuple<float, int, double>>{
           {0.5f, 5, 2.0}, {0.5f, 7, 4.0}, {0.25f, 2, 1.0}, {0.0f, 0, 1.0}}) {
    // A half rounds to the even neighbour; a level never costs less than 1.
    item.costIncreaseModifier = Adds(increase);
    item.Level = level;
    EXPECT_EQ(item.CalculateCost(PricedItem::kMultiplierX1), cost) << increase << " at " << level;
  }
}

TEST_F(ResearchDataTest, TheWaitUsesTheLevelAfterEveryQueuedLevelAndIsNeverNegative) {
  FloatVariable faster{"faster"};
  item.durationModifiers = {&faster};
  item.duration = 30.0f;
  item.durationIncrease = 5.0f;
  item.Level = 4;
  item.numResearchQueued = 3;
  // One level takes 30 + 5 x (4 + 3) = 65 s, and the three queued levels take 3 x 65 = 195 s.
  EXPECT_FLOAT_EQ(item.ResearchDuration(), 195.0f);
  faster.RuntimeValue = 60.0f;
  // The modifier is subtracted from each level's time before multiplying: (65 - 60) x 3 = 15, not
  // 195 - 60.
  EXPECT_FLOAT_EQ(item.ResearchDuration(), 15.0f) << "modifiers change a running research's length";
  // Modifiers beyond a level's time make the research instant; a negative wait would report
  // negative progress and a remaining time that grows.
  faster.RuntimeValue = 500.0f;
  EXPECT_EQ(item.ResearchDuration(), 0.0f);
  item.researchInProgress = true;
  item.elapsedResearchDuration = 2.0f;
  // With a length of zero, progress reads as complete instead of dividing 2 by 0.
  EXPECT_EQ(item.ResearchProgress(), 1.0f);
  item.numResearchQueued = 0;
  EXPECT_EQ(item.ResearchDuration(), 0.0f) << "nothing queued";
}

TEST_F(ResearchDataTest, ValuesFollowTheLevelAndACurrencyIsPaidOnlyWhenResearchFinishes) {
  IntVariable damage{"damage"};
  damage.InitialValue = 10;
  item.upgradableValue = &damage;
  item.upgradeModifier = Adds(2.5f);
  item.AddLevel(3, true);
  EXPECT_EQ(item.Level, 3);
  EXPECT_EQ(damage.RuntimeValue, 17) << "10 + 7.5, truncated";
  item.SetLevel(1);
  // The value is worked out from InitialValue again, not from the current 17: 10 + 2.5 = 12.5, cut
  // to 12. That lets a level be lowered as well as raised.
  EXPECT_EQ(damage.RuntimeValue, 12);
  item.maxUpgradeLevel = 2;
  // Going from 1 to 3 would pass the maximum of 2, so the whole step is refused; it is not trimmed
  // to the one level that fits.
  item.AddLevel(2, true);
  EXPECT_EQ(item.Level, 1) << "past the maximum nothing changes";

  ResearchData salvage{"salvage"};
  DoubleVariable money{"moneyAmount"};
  CurrencyData cash{"Money"};
  cash.value = &money;
  salvage.upgradableValue = &cash;
  salvage.upgradeModifier = Adds(50.0f);
  salvage.AddLevel(3, true);
  // For a currency, the gain is paid into its balance: 3 x 50 = 150.
  EXPECT_EQ(money.RuntimeValue, 150.0);
  salvage.SetLevel(3);
  EXPECT_EQ(money.RuntimeValue, 150.0) << "loading a level pays nothing again";
  EXPECT_EQ(salvage.Level, 3);
}

TEST(ResearchGroupTest, EveryTwoHundredLevelsRaiseTheTierAndTheDrop) {
  IntVariable tier{"tier"};
  IntVariable drop{"drop"};
  ResearchData a{"a"}, b{"b"};
  ResearchGroupData group{"group"};
  group.tier = &tier;
  group.researchResourceDropModifier = &drop;
  group.research = {&a, &b};
  // The tier is 1 plus the whole 200s in the summed levels, and progress is the rest as a
  // percentage. For 400 + 50 = 450 that gives tier 3 and 50 / 200 = 25%.
  for (const auto& [levelA, levelB, expectedTier, progress] :
       std::vector<std::tuple<int, int, int, float>>{{0, 0, 1, 0.0f}, {199, 0, 1, 99.5f}, {150, 50, 2, 0.0f}, {400, 50, 3, 25.0f}}) {
    a.Level = levelA;
    b.Level = levelB;
    group.RecalculateResearchTiers();
    EXPECT_EQ(tier.RuntimeValue, expectedTier) << levelA + levelB;
    EXPECT_EQ(drop.RuntimeValue, expectedTier - 1);
    EXPECT_FLOAT_EQ(group.ProgressTowardsNextTier(), progress);
  }
}

}  // namespace
}  // namespace redoubt
