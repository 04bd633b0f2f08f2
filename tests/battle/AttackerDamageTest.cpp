// The amount a hit is worth before any defence, and what a kill of a kind is worth.

#include <gtest/gtest.h>

#include "battle/attackers/AttackerData.h"
#include "battle/combat/Damage.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "progression/upgrades/Upgrade.h"

namespace redoubt {
namespace {

// Checks the sums made before a defence acts on a hit, and the sums a kill pays out. Each table
// row fills a Damage field by field and compares Calculate with a hand-worked amount, so one test
// body covers the flat modifier, the critical factor and the upgrade. The last test sets four
// runtime values to show how two modifiers in a row act on money and on experience.
struct DamageCase {
  const char* what;
  double damage;
  double modifier;
  bool critical;
  // A percentage of the hit, used when critical is set: 150 turns 10 into 15, and 300 on a plain
  // hit changes nothing.
  float criticalDamage;
  bool withUpgrade;
  OperationType operation;
  ModifierType modifierType;
  double expected;
};

class DamageCalculateTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageCalculateTest, GivesTheAmountBeforeDefence) {
  const DamageCase& c = GetParam();
  IntVariable bonus{"bonus"};
  bonus.RuntimeValue = 50;
  Upgrade upgrade;
  upgrade.upgradableValue = &bonus;
  upgrade.upgradeModifier.SetOperationType(c.operation);
  upgrade.upgradeModifier.SetModifierType(c.modifierType);
  Damage damage;
  damage.damage = c.damage;
  damage.damageModifier = c.modifier;
  damage.critical = c.critical;
  damage.criticalDamage = c.criticalDamage;
  damage.damageUpgrade = c.withUpgrade ? &upgrade : nullptr;
  EXPECT_DOUBLE_EQ(damage.Calculate(), c.expected) << c.what;
}

// The upgrade is worth 50 in every row: as a percentage it turns 40 into 60, as a constant into
// 90. With a critical of 150 the sum is (40 + 20) x 1.5 = 90; adding the 20 after the factor would
// give 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageCalculateTest,
    ::testing::Values(
        DamageCase{"plain hit adds its modifier", 10, 2.5, false, 300, false, OperationType::Add,
                   ModifierType::Constant, 12.5},
        DamageCase{"critical 150", 10, 0, true, 150, false, OperationType::Add, ModifierType::Constant, 15},
        DamageCase{"critical 100", 10, 0, true, 100, false, OperationType::Add, ModifierType::Constant, 10},
        DamageCase{"percentage upgrade", 40, 0, false, 0, true, OperationType::Add, ModifierType::Percentage, 60},
        DamageCase{"percentage upgrade before the critical factor", 40, 0, true, 150, true, OperationType::Add,
                   ModifierType::Percentage, 90},
        DamageCase{"constant upgrade", 40, 0, false, 0, true, OperationType::Add, ModifierType::Constant, 90},
        DamageCase{"multiply upgrade adds nothing", 40, 0, false, 0, true, OperationType::Multiply,
                   ModifierType::Constant, 40},
        DamageCase{"negative inputs are not clamped", -5, 2, false, 0, false, OperationType::Add,
                   ModifierType::Constant, -3}));

TEST(AttackerDataTest, MoneyAndExperienceApplyTheirModifiersInOrder) {
  IntVariable moneyModifier{"moneyModifier"};
  DoubleVariable globalMoney{"globalMoney"};
  FloatVariable experienceModifier{"experienceModifier"};
  DoubleVariable globalExperience{"globalExperience"};
  moneyModifier.RuntimeValue = 2;
  globalMoney.RuntimeValue = 50.0;
  experienceModifier.RuntimeValue = 20.0f;
  globalExperience.RuntimeValue = 50.0;
  AttackerData kind;
  kind.moneyDrop = 10.0;
  kind.moneyDroppedModifier = &moneyModifier;
  kind.globalMoneyDroppedModifier = &globalMoney;
  kind.experiencePerKill = 10;
  kind.experienceModifier = &experienceModifier;
  kind.globalExperienceAwardedModifier = &globalExperience;
  // The flat 2 goes in before the 50 percent: (10 + 2) x 1.5 = 18, where the other order gives 17.
  EXPECT_DOUBLE_EQ(kind.MoneyDrop(), 18.0);
  // Here both modifiers are percentages and compound: 10 x 1.2 = 12, then 12 x 1.5 = 18. Summed to
  // 70 percent they would give 17.
  EXPECT_DOUBLE_EQ(kind.ExperiencePerKill(), 18.0);
}

}  // namespace
}  // namespace redoubt
