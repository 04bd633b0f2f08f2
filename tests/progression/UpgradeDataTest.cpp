#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "progression/upgrades/Upgrade.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {
namespace {

// Leaves the formula pointer as StatModifier sets it, so a case that needs a formula fills it in
// itself.
StatModifier Modifier(OperationType op, ModifierType type, float value) {
  StatModifier m;
  m.operationType = op;
  m.modifierType = type;
  m.valueModifier = value;
  return m;
}

// Adds one to its input: the successive results of a formula effect are 1, 2, 3 ...
class PlusOneFormula final : public DoubleInputFormula {
 public:
  double GetResult(double value) const override { return value + 1.0; }
};

// A money-priced upgrade on the bus: price 10 × 2^n, one int effect.
class UpgradeDataTest : public ::testing::Test {
 protected:
  UpgradeDataTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // No money is held at first, so a test that depends on the amount sets it.
    moneyAmount.RuntimeValue = 0.0;
    money.value = &moneyAmount;
    medals.value = &medalAmount;
    upgrade.currency = &money;
    upgrade.baseCost = 10;
    upgrade.costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 2.0f);
    // Effects are worked out from InitialValue and the level, not from the current value, which is
    // how a return to level 0 restores the 10.
    damage.InitialValue = damage.RuntimeValue = 10;
    upgrade.upgrades.emplace_back();
    upgrade.upgrades[0].name = "Damage";
    upgrade.upgrades[0].upgradableValue = &damage;
    upgrade.upgrades[0].upgradeModifier = Modifier(OperationType::Add, ModifierType::Constant, 3.0f);
  }

  Scene scene;
  DoubleVariable moneyAmount{"moneyAmount"};
  DoubleVariable medalAmount{"medalAmount"};
  CurrencyData money{"Money"};
  CurrencyData medals{"Prestige Medals"};
  IntVariable damage{"damage"};
  UpgradeData upgrade{"damageUpgrade"};
};

TEST_F(UpgradeDataTest, LevelPricesFollowTheCostModifier) {
  EXPECT_DOUBLE_EQ(upgrade.PriceOfLevel(0), 10.0);
  // Level 3 costs 10 * 2 * 2 * 2 = 80, and with 5 added per level, level 4 costs 10 + 4 * 5 = 30.
  EXPECT_DOUBLE_EQ(upgrade.PriceOfLevel(3), 80.0);
  upgrade.costModifier = Modifier(OperationType::Add, ModifierType::Constant, 5.0f);
  EXPECT_DOUBLE_EQ(upgrade.PriceOfLevel(4), 30.0);
  upgrade.costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 0.0f);
  // A factor of 0 leaves the price at its base instead of making later levels free.
  EXPECT_DOUBLE_EQ(upgrade.PriceOfLevel(7), 10.0);
}

TEST_F(UpgradeDataTest, PricesFromAHighLevelMatchAWalkFromTheFirstLevel) {
  upgrade.costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 1.0007f);
  // The comma operator prices level 4000 first, so that level 5000 can go on from there. The
  // result must equal the plain walk to the last bit, which is why the comparison below has no
  // tolerance.
  const double fromCache = (upgrade.PriceOfLevel(4000), upgrade.PriceOfLevel(5000));
  double walked = 10.0;
  for (int i = 0; i < 5000; ++i) walked = upgrade.costModifier.Modify(walked);
  EXPECT_EQ(fromCache, walked);
  // A changed modifier is not priced from the old walk.
  upgrade.costModifier.valueModifier = 1.0f;
  EXPECT_EQ(upgrade.PriceOfLevel(5000), 10.0);
}

TEST_F(UpgradeDataTest, BuysPerMultiplierStateWithAndWithoutMaximum) {
  // So much money that the amount held never limits a count in this table.
  moneyAmount.RuntimeValue = 1e300;
  struct Case {
    int max;
    int level;
    int state;
    int buys;
    int possible;
  };
  // States 0, 1 and 2 ask for 1, 10 and 100 levels, state 3 for as many as possible, and the other
  // values tried, 7 and -1, for one. With a maximum of 25 at level 20, a request for 10 is trimmed
  // to 25 - 20 = 5.
  const Case cases[] = {
      {0, 0, 0, 1, 1},    {0, 0, 1, 10, 10},  {0, 0, 2, 100, 100}, {0, 0, 7, 1, 1},   {0, 0, -1, 1, 1},
      {25, 20, 1, 5, 5},  {25, 20, 2, 5, 5},  {25, 20, 0, 1, 1},   {25, 25, 1, 0, 0}, {25, 25, 3, 25, 0},
      {25, 20, 3, 25, 5},  // MAX caps at the maximum level itself; the possible count trims it
  };
  for (const Case& c : cases) {
    upgrade.maxUpgradeLevel = c.max;
    upgrade.Level = c.level;
    EXPECT_EQ(upgrade.CalculateBuys(c.state), c.buys) << "max " << c.max << " level " << c.level << " state " << c.state;
    EXPECT_EQ(upgrade.GetPossibleBuys(c.state), c.possible)
        << "max " << c.max << " level " << c.level << " state " << c.state;
  }
}

TEST_F(UpgradeDataTest, MaxBuysTheLargestCountStrictlyBelowTheAmountHeld) {
  // Levels cost 10, 20, 40, 80: totals 10, 30, 70, 150.
  struct Case {
    double amount;
    int buys;
    double cost;
  };
  // The total must stay below the amount held. Exactly 30 therefore buys one level although two
  // cost 30, and 30.01 buys two. The count does not fall under one, so with no money the cost of
  // the next level, 10, is still reported.
  const Case cases[] = {{0.0, 1, 10.0},  {9.99, 1, 10.0}, {10.0, 1, 10.0}, {10.01, 1, 10.0},
                        {30.0, 1, 10.0}, {30.01, 2, 30.0}, {70.0, 2, 30.0}, {150.5, 4, 150.0}};
  for (const Case& c : cases) {
    moneyAmount.RuntimeValue = c.amount;
    EXPECT_EQ(upgrade.CalculateBuys(3), c.buys) << c.amount;
    EXPECT_DOUBLE_EQ(upgrade.CalculateCost(3), c.cost) << c.amount;
  }
  upgrade.maxUpgradeLevel = -4;  // a negative cap buys one
  moneyAmount.RuntimeValue = 1e9;
  EXPECT_EQ(upgrade.CalculateBuys(3), 1);
  upgrade.maxUpgradeLevel = 0;
  // The price stays at 10 per level, so 1e9 would pay for close to a hundred million levels, and
  // the cap on the count ends the search.
  upgrade.costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 0.0f);
  EXPECT_EQ(upgrade.CalculateBuys(3), UpgradeData::maxBuysCap);
}

TEST_F(UpgradeDataTest, CostReductionWorksOnTheRunningTotalOfMoneyUpgradesOnly) {
  FloatVariable reduction("reduction");
  reduction.RuntimeValue = 10.0f;
  upgrade.costReduction = &reduction;
  upgrade.Level = 1;  // levels cost 20, 40, 80
  EXPECT_DOUBLE_EQ(upgrade.CalculateCost(0), 18.0);  // 20 less 10 %
  // x10 buys the levels priced 20 × 2^i, i = 0 … 9, the running total cut by 10 % after each:
  // ((20 q + 40) q + 80) q … with q = 0.9, which is 8,375,328,994,581 / 500,000,000 exactly.
  EXPECT_DOUBLE_EQ(upgrade.CalculateCost(1), 16750.657989162);
  upgrade.maxUpgradeLevel = 3;  // x10 now buys two: (20 q + 40) q = (18 + 40) × 0.9
  EXPECT_DOUBLE_EQ(upgrade.CalculateCost(1), 52.2);

  upgrade.currency = &medals;
  EXPECT_DOUBLE_EQ(upgrade.CalculateCost(1), 60.0);
}

TEST_F(UpgradeDataTest, ReducedTotalsKeepTheirPriceAndStayPositivePastTheLargestDouble) {
  FloatVariable reduction("reduction");
  reduction.RuntimeValue = 10.0f;
  upgrade.costReduction = &reduction;
  // Below the overflow every total is what it has always been, to the last bit: the levels
  // priced 10 × 2^40 … 10 × 2^49, the total cut by 10 % after each. The exact sum,
  // Σ 10 × 2^(40+i) × 0.9^(10−i), is 9,208,771,615,991,284 to the nearest double.
  upgrade.Level = 40;
  EXPECT_EQ(upgrade.CalculateCost(1), 9208771615991284.0);

  // 10 × 2^1020 is finite, but ten times it is not: the reduced price is still 90 % of it.
  upgrade.Level = 1020;
  const double price = upgrade.PriceOfLevel(1020);
  ASSERT_TRUE(std::isfinite(price));
  EXPECT_EQ(upgrade.CalculateCost(0), price - price * 0.1);
  // One level further the price itself passes the largest double and stays infinite.
  upgrade.Level = 1021;
  EXPECT_EQ(upgrade.CalculateCost(0), std::numeric_limits<double>::infinity());
  upgrade.Level = 1015;
  EXPECT_EQ(upgrade.CalculateCost(1), std::numeric_limits<double>::infinity());

  // MAX with the largest amounts stops where the total reaches them instead of walking on.
  upgrade.Level = 1000;
  moneyAmount.RuntimeValue = 1e308;
  const int buys = upgrade.CalculateBuys(3);
  EXPECT_EQ(buys, 20);
  EXPECT_TRUE(std::isfinite(upgrade.CalculateCost(3)));
  EXPECT_LT(upgrade.CalculateCost(3), 1e308);
  moneyAmount.RuntimeValue = std::numeric_limits<double>::infinity();
  EXPECT_EQ(upgrade.CalculateBuys(3), 20);  // the next level's price is infinite
}

TEST_F(UpgradeDataTest, LevelsStopAtTheBoundWithoutOverflowing) {
  EXPECT_EQ(upgrade.HighestLevel(), UpgradeData::levelBound);
  // A level above the bound is refused as a whole, not cut down to it, so the level stays at 0.
  upgrade.SetLevel(UpgradeData::levelBound + 1);
  upgrade.SetLevel(INT_MAX);
  EXPECT_EQ(upgrade.Level, 0);
  upgrade.maxUpgradeLevel = INT_MAX;  // a maximum above the bound does not lift it
  EXPECT_EQ(upgrade.HighestLevel(), UpgradeData::levelBound);
  upgrade.SetLevel(UpgradeData::levelBound - 3);
  // Ten are asked for but only three levels are left below the bound.
  EXPECT_EQ(upgrade.GetPossibleBuys(1), 3);
  upgrade.AddLevel(10);
  // Unlike the possible count, AddLevel does not trim: ten levels do not fit, so none is added.
  EXPECT_EQ(upgrade.Level, UpgradeData::levelBound - 3);
  upgrade.AddLevel(3);
  EXPECT_EQ(upgrade.Level, UpgradeData::levelBound);
  EXPECT_EQ(damage.RuntimeValue, 10 + 3 * UpgradeData::levelBound);
  EXPECT_TRUE(upgrade.AtMaxLevel());
  EXPECT_FALSE(upgrade.CanAddLevel(1));

  // Levels written straight into the field, far outside what the level changes allow.
  upgrade.maxUpgradeLevel = 0;
  upgrade.Level = INT_MAX - 3;
  // Level plus count does not fit an int in either call, so the request has to be refused without
  // the sum overflowing.
  upgrade.AddLevel(10);
  upgrade.AddLevel(INT_MAX);
  EXPECT_EQ(upgrade.Level, INT_MAX - 3);
  // A level already above the highest one leaves nothing to buy, and the count may even be
  // negative.
  EXPECT_LE(upgrade.GetPossibleBuys(1), 0);
  upgrade.maxUpgradeLevel = INT_MAX;
  upgrade.Level = -5;
  // The distance from -5 to INT_MAX is larger than an int can hold, yet the full hundred must come
  // out.
  EXPECT_EQ(upgrade.CalculateBuys(2), 100);
}

TEST_F(UpgradeDataTest, LevelChangesWriteValuesThenRaiseEffectEventsInOrder) {
  FloatVariable range("range");
  range.InitialValue = range.RuntimeValue = 4.0f;
  upgrade.upgrades.emplace_back();
  upgrade.upgrades[1].upgradableValue = &range;
  upgrade.upgrades[1].upgradeModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 1.5f);
  upgrade.upgrades[0].eventToTrigger = Event::OnRedoubtMaxHealthChanged;
  upgrade.upgrades[1].eventToTrigger = Event::OnGameResumed;
  std::vector<std::string> heard;
  EventManager::StartListening(Event::OnRedoubtMaxHealthChanged, EventListener::FromCallable([&](const EventParam& p) {
    // Reading the counter inside the listener shows that it was written before the event: 10 + 2 *
    // 3 = 16. The trailing 0 is the number of parameters.
    heard.push_back("health " + std::to_string(damage.RuntimeValue) + " " + std::to_string(p.Count()));
  }));
  EventManager::StartListening(Event::OnGameResumed, EventListener::FromCallable([&](const EventParam&) {
    heard.push_back("resumed");
  }));

  upgrade.AddLevel(2);
  EXPECT_EQ(upgrade.Level, 2);
  EXPECT_EQ(damage.RuntimeValue, 16);
  // Two levels multiply the start twice: 4 * 1.5 * 1.5 = 9.
  EXPECT_FLOAT_EQ(range.RuntimeValue, 9.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"health 16 0", "resumed"}));

  upgrade.SetLevel(0);
  EXPECT_EQ(damage.RuntimeValue, 10);
  EXPECT_FLOAT_EQ(range.RuntimeValue, 4.0f);
  // Setting a level raises both effect events again, as adding does, so two more entries join the
  // first two.
  EXPECT_EQ(heard.size(), 4u);

  // An effect event has no payload: listeners get no list at all, not an empty one.
  std::vector<bool> listGiven;
  EventManager::StartListening(Event::OnGameResumed, EventListener::FromCallable([&](const EventParam& p) {
    listGiven.push_back(p.HasParameters());
  }));
  upgrade.AddLevel(1);
  upgrade.SetLevel(3);
  // One entry per level change, the first from AddLevel and the second from SetLevel.
  EXPECT_EQ(listGiven, (std::vector<bool>{false, false}));
}

TEST_F(UpgradeDataTest, LevelChangesPastTheMaximumOrBelowZeroAreIgnored) {
  upgrade.maxUpgradeLevel = 5;
  int events = 0;
  upgrade.upgrades[0].eventToTrigger = Event::OnGameResumed;
  EventManager::StartListening(Event::OnGameResumed, EventListener::FromCallable([&](const EventParam&) { ++events; }));
  upgrade.AddLevel(0);
  upgrade.AddLevel(-2);
  // Six levels from 0 would pass the maximum of 5. The call does nothing at all instead of adding
  // five.
  upgrade.AddLevel(6);
  upgrade.SetLevel(-1);
  upgrade.SetLevel(6);
  EXPECT_EQ(upgrade.Level, 0);
  EXPECT_EQ(events, 0);
  upgrade.AddLevel(5);
  EXPECT_TRUE(upgrade.AtMaxLevel());
  EXPECT_EQ(damage.RuntimeValue, 25);
  upgrade.AddLevel(1);
  EXPECT_EQ(upgrade.Level, 5);
  // The one accepted change raised the event once; the refused ones raised none.
  EXPECT_EQ(events, 1);
}

TEST_F(UpgradeDataTest, StepsCountWholeMultiplesAndEveryLevelChangeWritesTheLastStepReached) {
  Upgrade& effect = upgrade.upgrades[0];
  // Steps are level / 5 in whole numbers: level 4 has none, and levels 5 and 7 have one, so both
  // give 10 + 3 = 13.
  effect.upgradeEveryLevel = 5;
  EXPECT_EQ(effect.CalcUpgradeValueAtLevel(4), 10.0);
  EXPECT_EQ(effect.CalcUpgradeValueAtLevel(5), 13.0);
  EXPECT_EQ(effect.CalcUpgradeValueAtLevel(7), effect.CalcUpgradeValueAtLevel(5));

  upgrade.SetLevel(4);
  EXPECT_EQ(damage.RuntimeValue, 10);
  upgrade.AddLevel(1);
  EXPECT_EQ(damage.RuntimeValue, 13);
  upgrade.AddLevel(1);
  EXPECT_EQ(damage.RuntimeValue, 13);
  // Several levels at once, or a loaded level, between two steps: the value shown is the value used.
  upgrade.AddLevel(6);  // 12
  // Level 12 holds two whole steps, 10 + 2 * 3 = 16, although the jump from 6 did not land on a
  // multiple of 5. Level 14 has the same two steps, and level 3 has none.
  EXPECT_EQ(damage.RuntimeValue, 16);
  upgrade.SetLevel(14);
  EXPECT_EQ(damage.RuntimeValue, 16);
  upgrade.SetLevel(3);
  EXPECT_EQ(damage.RuntimeValue, 10);
}

TEST_F(UpgradeDataTest, EffectValuesByModifierKind) {
  PlusOneFormula plusOne;
  DoubleVariable bonus("bonus");
  bonus.InitialValue = 0.0;
  FloatVariable speed("speed");
  speed.InitialValue = 1.0f;
  Upgrade effect;
  struct Case {
    DataAsset* value;
    StatModifier modifier;
    int level;
    double expected;
  };
  StatModifier formula = Modifier(OperationType::UseFormula, ModifierType::Constant, 0.0f);
  formula.valueModifierFormulaDouble = &plusOne;
  // Each level applies the modifier to the last result, so 10 percent twice gives 12.1, not 12. A
  // formula effect instead adds up its successive results: from 0 it yields 1, 2 and 3, which
  // makes 6 at level 3. Without a value the start counts as 0, so two levels of 3 give 6.
  const Case cases[] = {
      {&damage, Modifier(OperationType::Add, ModifierType::Constant, 3.0f), 0, 10.0},
      {&damage, Modifier(OperationType::Add, ModifierType::Constant, 3.0f), 4, 22.0},
      {&damage, Modifier(OperationType::Substract, ModifierType::Constant, 3.0f), 2, 4.0},
      {&damage, Modifier(OperationType::Add, ModifierType::PercentageOfValue, 10.0f), 2, 10.0 * 1.1 * 1.1},
      {&speed, Modifier(OperationType::Multiply, ModifierType::Constant, 2.0f), 3, 8.0},
      {&bonus, formula, 0, 0.0},
      {&bonus, formula, 3, 1.0 + 2.0 + 3.0},
      {nullptr, Modifier(OperationType::Add, ModifierType::Constant, 3.0f), 2, 6.0},
  };
  for (const Case& c : cases) {
    effect.upgradableValue = c.value;
    effect.upgradeModifier = c.modifier;
    EXPECT_NEAR(effect.CalcUpgradeValueAtLevel(c.level), c.expected, 1e-9)
        << (c.value ? c.value->Name() : "none") << " level " << c.level;
  }

  // An int value is truncated toward zero, whatever the sign.
  effect.upgradableValue = &damage;
  effect.upgradeModifier = Modifier(OperationType::Substract, ModifierType::Constant, 3.7f);
  effect.WriteValueAtLevel(4);
  // 10 - 4 * 3.7 is -4.8, which becomes -4; rounding down would give -5.
  EXPECT_EQ(damage.RuntimeValue, -4);
  // A value that is not a number of ours is left alone.
  BoolVariable flag("flag");
  effect.upgradableValue = &flag;
  EXPECT_FALSE(effect.HasNumericValue());
  effect.WriteValueAtLevel(4);
  EXPECT_FALSE(flag.RuntimeValue);
}

TEST_F(UpgradeDataTest, ADamageUpgradeAddsToAHitByItsKind) {
  FloatVariable percent("percent");
  Upgrade effect;
  effect.upgradableValue = &percent;
  percent.RuntimeValue = 150.0f;
  struct Case {
    OperationType op;
    ModifierType type;
    double expected;
  };
  // The hit is changed by the current value of 150, not by the modifier's own 10. On a hit of 40,
  // a constant adds 150, a percentage adds 60, and a percentage of value replaces the hit by 60.
  // Multiply and formula modifiers leave the hit alone.
  const Case cases[] = {
      {OperationType::Add, ModifierType::Constant, 40.0 + 150.0},
      {OperationType::Add, ModifierType::Percentage, 40.0 + 40.0 * 1.5},
      {OperationType::Add, ModifierType::PercentageOfValue, 40.0 * 1.5},
      {OperationType::Multiply, ModifierType::PercentageOfValue, 40.0},
      {OperationType::UseFormula, ModifierType::Constant, 40.0},
  };
  for (const Case& c : cases) {
    effect.upgradeModifier = Modifier(c.op, c.type, 10.0f);
    EXPECT_DOUBLE_EQ(effect.ApplyToDamage(40.0), c.expected) << static_cast<int>(c.op) << static_cast<int>(c.type);
  }
  // A percentage-of-value damage upgrade at its authored start of 100 leaves hits as they are.
  percent.RuntimeValue = 100.0f;
  effect.upgradeModifier = Modifier(OperationType::Add, ModifierType::PercentageOfValue, 10.0f);
  EXPECT_DOUBLE_EQ(effect.ApplyToDamage(40.0), 40.0);
  effect.upgradableValue = nullptr;
  // Without a value there is nothing to add, so the hit passes through.
  EXPECT_DOUBLE_EQ(effect.ApplyToDamage(40.0), 40.0);
}

}  // namespace
}  // namespace redoubt
