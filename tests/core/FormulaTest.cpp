/*
 * Pins the numbers that the level, money and health formulas return, down to the last bit where
 * single precision matters. The formulas are called directly through GetResult, without a scene;
 * the ones with a tunable field have it set by the test first. Most comparisons are exact on
 * purpose, because a tolerance would hide a change from float to double steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/ExperienceToReachNextLevel.h"
#include "core/FloatVariable.h"
#include "core/LevelUpMaxHealthIncrease.h"
#include "core/LevelUpMoneyReward.h"
#include "core/RedoubtMaxHealthValueModifier.h"
#include "core/StartingMoneyValueModifier.h"
#include "platform/Log.h"

namespace redoubt {
namespace {

TEST(FormulaTest, ExperienceToReachNextLevelRoundsEveryStepToFloat) {
  const ExperienceToReachNextLevel formula;
  // The curve is 0.5 * level^2.5 + 25: level 1 gives 25.5, and level 100 gives 0.5 * 100000 + 25 =
  // 50025.
  EXPECT_EQ(formula.GetResult(0), 25.0);
  EXPECT_EQ(formula.GetResult(1), 25.5);
  EXPECT_EQ(formula.GetResult(10), 183.11387634277344);
  EXPECT_EQ(formula.GetResult(100), 50025.0);
  // The same steps in double give another threshold: the float rounding is what the game uses.
  EXPECT_NE(formula.GetResult(10), 0.5 * std::pow(10.0, 2.5) + 25.0);
}

TEST(FormulaTest, LevelUpMaxHealthIncreaseStepsEveryHundredLevels) {
  LevelUpMaxHealthIncrease formula;
  const struct {
    int level;
    // The integer division level / 100 truncates toward zero before 1 is added: 199 gives 1 + 1 =
    // 2, and -150 gives -1 + 1 = 0.
    double expected;
  } cases[] = {{0, 1}, {1, 1}, {99, 1}, {100, 2}, {199, 2}, {200, 3}, {-150, 0}};
  for (const auto& c : cases) EXPECT_EQ(formula.GetResult(c.level), c.expected) << "level " << c.level;

  formula.maxHealthIncreaseOnLevelUp = 5;
  // 250 / 100 + 1 is 3 steps of 5 each.
  EXPECT_EQ(formula.GetResult(250), 15.0);
  // A large step at an absurd level is not an integer overflow.
  formula.maxHealthIncreaseOnLevelUp = 1000;
  EXPECT_EQ(formula.GetResult(INT_MAX), 1000.0 * (INT_MAX / 100 + 1));
}

TEST(FormulaTest, LevelUpMoneyRewardAddsThePercentageOnlyWhenPositive) {
  FloatVariable modifier("rewardMoneyModifier");
  LevelUpMoneyReward formula;
  formula.rewardMoneyModifier = &modifier;

  modifier.RuntimeValue = 0.0f;
  EXPECT_EQ(formula.GetResult(1), 5.5);
  EXPECT_EQ(formula.GetResult(10), 163.11387634277344);
  modifier.RuntimeValue = 50.0f;
  // 50 percent on top of 5.5 adds 2.75.
  EXPECT_EQ(formula.GetResult(1), 8.25);
  // m / 100 is a float division: 10 % is 0.1f widened, not the double 0.1.
  modifier.RuntimeValue = 10.0f;
  EXPECT_EQ(formula.GetResult(1), 5.5 + 5.5 * static_cast<double>(0.1f));
  EXPECT_NE(formula.GetResult(1), 5.5 + 5.5 * 0.1);
  modifier.RuntimeValue = -20.0f;
  EXPECT_EQ(formula.GetResult(1), 5.5);

  // A missing modifier counts as no bonus and must not be dereferenced.
  formula.rewardMoneyModifier = nullptr;
  EXPECT_EQ(formula.GetResult(1), 5.5);
}

TEST(FormulaTest, StartingMoneyGrowsByTheFloatFactorRoundedHalfToEven) {
  const StartingMoneyValueModifier formula;
  EXPECT_EQ(formula.GetResult(0.0), 103.0);
  EXPECT_EQ(formula.GetResult(103.0), 106.0);
  // With an exact 1.03 this would be the tie 51.5, which half to even takes to 52.
  EXPECT_EQ(formula.GetResult(50.0), 51.0);  // 51.4999985... with the float factor
  EXPECT_EQ(formula.GetResult(1000.0), 1030.0);
}

TEST(FormulaTest, RedoubtMaxHealthStartsAtThreeThenAddsOne) {
  const RedoubtMaxHealthValueModifier formula;
  EXPECT_EQ(formula.GetResult(0.0), 3.0);
  EXPECT_EQ(formula.GetResult(3.0), 4.0);
  // Only zero takes the starting value; -1 goes through the add-one path.
  EXPECT_EQ(formula.GetResult(-1.0), 0.0);
}

TEST(FormulaTest, TheBaseFormulaHasNoResultAndSaysSo) {
  LogCapture log;
  const IntInputFormula formula("bare");
  EXPECT_EQ(formula.GetResult(4), 0.0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("\"bare\""));
}

}  // namespace
}  // namespace redoubt
