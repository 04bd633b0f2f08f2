/*
 * Checks how StatModifier turns a value into a modified one. GetModifier yields the modifier,
 * either the float constant or the result of a double formula applied to the value, and Modify
 * combines it with the value according to the operation and modifier type. The tests set the
 * public fields directly, except for the last one, which goes through the accessors.
 */
#include <gtest/gtest.h>

#include "core/ExperienceToReachNextLevel.h"
#include "core/StartingMoneyValueModifier.h"
#include "core/StatModifier.h"

namespace redoubt {
namespace {

// Sets no formula, so the constant m is what counts.
StatModifier Modifier(OperationType operation, ModifierType type, float m) {
  StatModifier modifier;
  modifier.operationType = operation;
  modifier.modifierType = type;
  modifier.valueModifier = m;
  return modifier;
}

TEST(StatModifierTest, ModifyFollowsTheOperationAndModifierTable) {
  using O = OperationType;
  using M = ModifierType;
  // PercentageOfValue takes m percent of the value: 10 percent of 200 is 20, giving 220 when added
  // and 180 when subtracted. Percentage gives the same results as Constant in these rows, and
  // UseFormula without a formula returns the constant 7 itself.
  const struct {
    O operation;
    M type;
    float m;
    double value;
    double expected;
  } cases[] = {
      {O::Add, M::Constant, 10, 200, 210},
      {O::Add, M::Percentage, 10, 200, 210},
      {O::Add, M::PercentageOfValue, 10, 200, 220},
      {O::Substract, M::Constant, 10, 200, 190},
      {O::Substract, M::Percentage, 10, 200, 190},
      {O::Substract, M::PercentageOfValue, 10, 200, 180},
      {O::Multiply, M::Constant, 1.5f, 200, 300},
      {O::Multiply, M::Percentage, 1.5f, 200, 300},
      {O::Multiply, M::PercentageOfValue, 10, 200, 180},
      {O::UseFormula, M::Constant, 7, 200, 7},
      {O::UseFormula, M::PercentageOfValue, 7, 200, 7},
      // Out-of-range numbers (an old save or a bad cast) leave the value alone.
      {static_cast<O>(4), M::Constant, 10, 200, 200},
      {O::Add, static_cast<M>(3), 10, 200, 200},
  };
  for (const auto& c : cases) {
    const StatModifier modifier = Modifier(c.operation, c.type, c.m);
    EXPECT_DOUBLE_EQ(modifier.Modify(c.value), c.expected)
        << "operation " << static_cast<int>(c.operation) << ", modifier type " << static_cast<int>(c.type);
  }
}

TEST(StatModifierTest, ModifierIsWidenedFromFloat) {
  const StatModifier modifier = Modifier(OperationType::Add, ModifierType::Constant, 0.1f);
  // Exact on purpose: 0.1f widened differs from the double 0.1, and a tolerant comparison could
  // hide which one was used.
  EXPECT_EQ(modifier.GetModifier(0.0), static_cast<double>(0.1f));
  EXPECT_EQ(modifier.Modify(1.0), static_cast<double>(0.1f) + 1.0);
}

TEST(StatModifierTest, DoubleFormulaReplacesTheConstantAndSeesTheValue) {
  const StartingMoneyValueModifier startingMoney;
  const ExperienceToReachNextLevel intFormula;
  StatModifier modifier = Modifier(OperationType::UseFormula, ModifierType::Constant, 99.0f);
  modifier.valueModifierFormulaDouble = &startingMoney;
  modifier.valueModifierFormulaInt = &intFormula;  // carried only

  EXPECT_EQ(modifier.GetModifier(0.0), 103.0);
  EXPECT_EQ(modifier.Modify(0.0), 103.0);
  EXPECT_EQ(modifier.Modify(103.0), 106.0);
  modifier.operationType = OperationType::Add;
  // The formula sees 1000 and returns 1030, which is added to the 1000; the constant 99 plays no
  // part.
  EXPECT_EQ(modifier.Modify(1000.0), 2030.0);
}

TEST(StatModifierTest, AccessorsReadAndWriteTheTypes) {
  StatModifier modifier;
  modifier.SetOperationType(OperationType::Multiply);
  modifier.SetModifierType(ModifierType::PercentageOfValue);
  // The getters share their names with the enums; the qualified OperationType:: still names the
  // enum.
  EXPECT_EQ(modifier.OperationType(), OperationType::Multiply);
  EXPECT_EQ(modifier.ModifierType(), ModifierType::PercentageOfValue);
}

}  // namespace
}  // namespace redoubt
