// The scripted player's ways of spending, each handed the same few priced items: what an upgrade
// or a research gains by its values, and which unit, upgrade and research each strategy presses.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayStrategy.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "progression/currency/CurrencyData.h"
#include "progression/research/ResearchData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {
namespace {

// Builds the modifier for one level of an upgrade or research. The sign of the change lies in the
// operation, not in the amount: the lure passes Substract with a positive 0.75.
StatModifier Step(OperationType operation, ModifierType type, float amount) {
  StatModifier modifier;
  modifier.operationType = operation;
  modifier.modifierType = type;
  modifier.valueModifier = amount;
  return modifier;
}

// A turret and a Redoubt in miniature: shared values with the steps of their upgrades, a few
// research items and shop units. Prices live in the offers, so each case sets its own.
class AutoplayStrategyTest : public ::testing::Test {
 protected:
  // Only InitialValue is set on the shared values, so the gains expected below have to follow from
  // the starting value, the item's Level and its step: damage at level 5 starts from 10 + 5 * 2 =
  // 20. The pointers wired up here lead to other members of the same fixture, which keeps them
  // valid for the whole test.
  AutoplayStrategyTest() {
    damageValue.InitialValue = 10;
    healthValue.InitialValue = 0;
    critChanceValue.InitialValue = 0.0f;
    critDamageValue.InitialValue = 150.0f;
    rangeValue.InitialValue = 4.0f;
    spawnValue.InitialValue = 6.5f;
    shieldValue.InitialValue = 20;
    veteranValue.InitialValue = 100.0f;
    speedValue.InitialValue = 10.0f;
    weakSpotsValue.InitialValue = 0;
    salvageValue.InitialValue = 0;
    Effect(damage, money, damageValue, Step(OperationType::Add, ModifierType::Constant, 2.0f), "");
    Effect(health, money, healthValue, Step(OperationType::Add, ModifierType::Constant, 15.0f), "HP");
    Effect(critChance, money, critChanceValue, Step(OperationType::Add, ModifierType::Percentage, 0.5f), "%");
    Effect(critDamage, money, critDamageValue, Step(OperationType::Add, ModifierType::Percentage, 5.0f), "%");
    Effect(range, money, rangeValue, Step(OperationType::Add, ModifierType::Constant, 0.25f), "m");
    Effect(shield, money, shieldValue, Step(OperationType::Add, ModifierType::Constant, 5.0f), "");
    // Each level shortens the interval, 6.5 to 5.75 for the first, which the gain table expects to
    // read as 0 and not as a negative gain.
    Effect(lure, medals, spawnValue, Step(OperationType::Substract, ModifierType::Constant, 0.75f), "s");
    // The step is a share of the value reached so far, so it compounds: 100, 110, 121. The gain
    // therefore stays at 0.1 per level, where a constant step such as damage's gains less with
    // each level.
    Effect(veteran, medals, veteranValue, Step(OperationType::Add, ModifierType::PercentageOfValue, 10.0f), "%");
    Research(shotSpeed, speedValue, 1.0f, "");
    Research(weakSpots, weakSpotsValue, 4.0f, "%");
    Research(salvage, salvageValue, 1.0f, "%");
    // Points at a currency instead of a variable and gets no modifier, which makes it the research
    // whose gain cannot be read.
    salvageCrystals.upgradableValue = &money;
    salvageCrystals.currency = &crystals;
    // Two units in each of two currencies, so that the cases can check that waiting for a money
    // unit does not hold up one priced in stars.
    for (PurchaseData* unit : {&drone, &bomber}) unit->currency = &money;
    for (PurchaseData* unit : {&tank, &harvester}) unit->currency = &stars;
    offers.money = &money;
  }

  // Replaces the upgrade's whole effect list with this one effect, so every upgrade in the fixture
  // changes exactly one value.
  static void Effect(UpgradeData& upgrade, CurrencyData& currency, DataAsset& value, StatModifier step,
                     const std::string& unit) {
    redoubt::Upgrade effect;
    effect.upgradableValue = &value;
    effect.upgradeModifier = step;
    effect.unitOfMeasure = unit;
    upgrade.upgrades = {effect};
    upgrade.currency = &currency;
    upgrade.label = upgrade.Name();
  }
  // The step is a constant addition even for research in percent; only the unit tells the two
  // apart here. Weak spots going from 0 to 4 with "%" are expected to gain 4 / 100 = 0.04, while
  // shot speed without a unit gains 1 / 10.
  void Research(ResearchData& item, DataAsset& value, float step, const std::string& unit) {
    item.upgradableValue = &value;
    item.upgradeModifier = Step(OperationType::Add, ModifierType::Constant, step);
    item.unitOfMeasure = unit;
    item.currency = &crystals;
  }

  // An offer of a single level. Holding exactly the price counts as affordable. The offer keeps a
  // pointer to the item, so the item must outlive it.
  static AutoplayOffer Offer(const PricedItem& item, double price, double held) {
    return {.item = &item, .price = price, .levels = 1, .held = held, .affordable = held >= price};
  }

  // GoogleTest builds a new fixture for each test, so levels raised in the gain test never reach
  // the picking tests, whose worked gains assume level 0.
  CurrencyData money{"Money"};
  CurrencyData medals{"Prestige Medals"};
  CurrencyData stars{"Stars"};
  CurrencyData crystals{"Research Resource"};
  IntVariable damageValue{"turretDamage"};
  IntVariable healthValue{"redoubtMaxHealthFromUpgrades"};
  FloatVariable critChanceValue{"turretCriticalHitChance"};
  FloatVariable critDamageValue{"turretCriticalHitDamage"};
  FloatVariable rangeValue{"turretAttackRange"};
  FloatVariable spawnValue{"spawnInterval"};
  IntVariable shieldValue{"redoubtMaxShieldCapacity"};
  FloatVariable veteranValue{"turretPrestigeDamage"};
  FloatVariable speedValue{"turretProjectileSpeed"};
  IntVariable weakSpotsValue{"scuttlerDamageTakenModifier"};
  IntVariable salvageValue{"scuttlerMoneyDropModifier"};
  UpgradeData damage{"damage"};
  UpgradeData health{"health"};
  UpgradeData critChance{"critChance"};
  UpgradeData critDamage{"critDamage"};
  UpgradeData range{"range"};
  UpgradeData shield{"shield"};
  UpgradeData lure{"lure"};
  UpgradeData veteran{"veteran"};
  ResearchData shotSpeed{"shotSpeed"};
  ResearchData weakSpots{"weakSpots"};
  ResearchData salvage{"salvage"};
  ResearchData salvageCrystals{"salvageCrystals"};
  PurchaseData drone{"drone"};
  PurchaseData bomber{"bomber"};
  PurchaseData tank{"tank"};
  PurchaseData harvester{"harvester"};
  AutoplayOffers offers;
};

TEST_F(AutoplayStrategyTest, AnItemGainsTheRelativeIncreaseOfTheValuesItRaises) {
  struct Case {
    const char* what;
    const PricedItem* item;
    // Levels already owned before the press; the next field is how many the press adds. Three
    // levels from 0 take damage from 10 to 16, a gain of 6 / 10.
    int level;
    int levels;
    double gain;
  };
  const std::vector<Case> cases = {
      {"damage 10 to 12", &damage, 0, 1, 0.2},
      {"damage 20 to 22", &damage, 5, 1, 0.1},
      {"damage 10 to 16 in one press of three levels", &damage, 0, 3, 0.6},
      {"health from nothing: the first step doubles it", &health, 0, 1, 1.0},
      {"health 30 to 45", &health, 2, 1, 0.5},
      {"a chance in percent, against the whole 100", &critChance, 0, 1, 0.005},
      {"critical damage 150 to 155 percent", &critDamage, 0, 1, 5.0 / 150.0},
      {"range 4 to 4.25", &range, 0, 1, 0.0625},
      {"a value that goes down is no gain", &lure, 0, 1, 0.0},
      {"ten percent of the value on top, 100 to 110", &veteran, 0, 1, 0.1},
      {"and 110 to 121", &veteran, 1, 1, 0.1},
      {"research: 10 to 11", &shotSpeed, 0, 1, 0.1},
      {"research in percent: 0 to 4", &weakSpots, 0, 1, 0.04},
      {"research that pays a currency cannot be read", &salvageCrystals, 0, 1, 0.0},
      {"a unit cannot be read", &drone, 0, 1, 0.0},
      {"no levels, no gain", &damage, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Casting away const is allowed because the items are non-const members of the fixture. Each
    // case sets its own level since items recur: damage is left at 5 by the second case and must
    // be back at 0 for the third. A unit matches neither cast and is read as it is.
    if (auto* upgrade = dynamic_cast<UpgradeData*>(const_cast<PricedItem*>(c.item))) upgrade->Level = c.level;
    if (auto* research = dynamic_cast<ResearchData*>(const_cast<PricedItem*>(c.item))) research->Level = c.level;
    EXPECT_NEAR(GainOf(*c.item, c.levels), c.gain, 1e-6);
  }
}

// Each case: the offers, and the index each strategy presses (none: -1).
struct Picks {
  // Positions in the offer list of the case, so reordering the offers changes the expected
  // numbers.
  int cheapest;
  int value;
  int saver;
};

// Runs one kind of pick, passed as a member pointer, on all three strategies with the same offers.
// A failed ASSERT leaves only this helper: the remaining strategies are skipped for that case, but
// the caller's loop goes on.
void ExpectPicks(const AutoplayOffers& offers, Picks expected,
                 std::optional<std::size_t> (AutoplayStrategy::*pick)(const AutoplayOffers&) const) {
  for (const auto& [name, index] : {std::pair{"cheapest", expected.cheapest}, std::pair{"value", expected.value},
                                    std::pair{"saver", expected.saver}}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<AutoplayStrategy> strategy = MakeAutoplayStrategy(name);
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(strategy->Name(), name);
    // The inner parentheses are required, because a call binds tighter than the member pointer
    // operator.
    const std::optional<std::size_t> picked = (*strategy.*pick)(offers);
    EXPECT_EQ(picked ? static_cast<int>(*picked) : -1, index);
  }
}

// Gains per unit of price with nothing bought yet: damage 0.2 / 10 = 0.02, health 1.0 / 40 =
// 0.025, range 0.0625 / 5 = 0.0125, shield 0.25 / 4 = 0.0625 (read, but the value player leaves
// the shield alone); veteran 0.1 / 1.
TEST_F(AutoplayStrategyTest, EachStrategyPicksItsUpgrade) {
  struct Case {
    const char* what;
    double moneyHeld;
    std::vector<std::pair<const PricedItem*, double>> units;  // money-priced units and prices
    double medalsHeld;
    Picks picks;
  };
  // With the cheapest money upgrade at 4, the limits are 16 and 40. A drone at 15 is within the
  // first, one at 40 just within the second, one at 100 beyond both. The veteran's price of 1 is
  // in medals and does not count, or 15 would already be too dear. For the saver, 42 - 40 leaves
  // 2, too little for the shield, while 50 - 40 leaves 10, which is enough.
  const std::vector<Case> cases = {
      {"all affordable: the cheapest; the best gain for its price, but never the shield", 100.0, {}, 0.0, {3, 1, 3}},
      {"the best one dearer than the money held: the value player waits", 30.0, {}, 0.0, {3, -1, 3}},
      {"a unit at most four times the cheapest upgrade: cheapest and value save for it, the saver spends what is "
       "left over its price",
       30.0, {{&drone, 15.0}}, 0.0, {-1, -1, 3}},
      {"a unit dearer than four times but at most ten times the cheapest upgrade: only the saver keeps its price back",
       42.0, {{&drone, 40.0}}, 0.0, {3, 1, -1}},
      {"what is left over the unit's price goes on the cheapest upgrade", 50.0, {{&drone, 40.0}}, 0.0, {3, 1, 3}},
      {"a unit beyond the saver's reach: nothing is kept back", 60.0, {{&drone, 100.0}}, 0.0, {3, 1, 3}},
      {"only a unit priced in another currency: no money is kept back", 60.0, {{&tank, 10.0}}, 0.0, {3, 1, 3}},
      {"medals held: the veteran is cheapest and its gain beats any money upgrade's", 100.0, {}, 5.0, {4, 4, 4}},
      {"medals short: the medal wait holds up no money upgrade", 100.0, {}, 0.5, {3, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order fixes the expected indices: damage 0, health 1, range 2, shield 3, veteran 4.
    offers.upgrades = {Offer(damage, 10.0, c.moneyHeld), Offer(health, 40.0, c.moneyHeld),
                       Offer(range, 5.0, c.moneyHeld), Offer(shield, 4.0, c.moneyHeld),
                       Offer(veteran, 1.0, c.medalsHeld)};
    offers.units.clear();
    // Units are offered with nothing held and so cannot be bought here; they only matter as
    // something to save for. The money left over must come from what the upgrade offers hold: with
    // 50 held and a drone at 40 the saver still buys.
    for (const auto& [unit, price] : c.units) offers.units.push_back(Offer(*unit, price, 0.0));
    ExpectPicks(offers, c.picks, &AutoplayStrategy::PickUpgrade);
  }
}

TEST_F(AutoplayStrategyTest, EachStrategyPicksItsUnit) {
  struct Case {
    const char* what;
    std::vector<AutoplayOffer> units;
    Picks picks;
  };
  // In the mixed case the saver passes over the bomber, since the drone is the cheaper money unit,
  // and takes the tank at index 1 because it comes before the drone in the list.
  const std::vector<Case> cases = {
      {"the first it can pay for, or the cheapest of its currency",
       {Offer(bomber, 200.0, 300.0), Offer(drone, 50.0, 300.0)},
       {0, 0, 1}},
      {"stars go the same way", {Offer(tank, 20.0, 25.0), Offer(harvester, 15.0, 25.0)}, {0, 0, 1}},
      {"each currency's next unit on its own: the dearer money unit waits, the star unit goes",
       {Offer(bomber, 200.0, 300.0), Offer(tank, 20.0, 25.0), Offer(drone, 50.0, 300.0)},
       {0, 0, 1}},
      {"none it can pay for", {Offer(drone, 50.0, 10.0), Offer(tank, 20.0, 5.0)}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offers.units = c.units;
    ExpectPicks(offers, c.picks, &AutoplayStrategy::PickUnit);
  }
}

// Gains per crystal: shot speed 0.1 / 3, weak spots 0.04 / 4 (damage), salvage 0.01 / 2 (money).
TEST_F(AutoplayStrategyTest, EachStrategyPicksItsResearch) {
  struct Case {
    const char* what;
    double held;
    bool onlyShotSpeed;
    Picks picks;
  };
  // The saver weighs only research on damage or money: weak spots at 0.04 / 4 = 0.01 beat salvage
  // at 0.005. It waits for them even when salvage is within reach. Shot speed has the best ratio
  // of all, about 0.033, yet is picked only when it is offered alone.
  const std::vector<Case> cases = {
      // The value player starts research as cheapest-first does: the cheapest it can pay for.
      {"crystals for all three", 5.0, false, {2, 2, 1}},
      {"short of weak spots: the saver keeps its crystals for them", 3.5, false, {2, 2, -1}},
      {"only the cheapest in reach", 2.5, false, {2, 2, -1}},
      {"no research on damage or money on offer: the saver takes the cheapest", 5.0, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shot speed is index 0, weak spots 1 and salvage 2; the last two are left out for the case
    // where the saver has to fall back on the cheapest.
    offers.research = {Offer(shotSpeed, 3.0, c.held)};
    if (!c.onlyShotSpeed) {
      offers.research.push_back(Offer(weakSpots, 4.0, c.held));
      offers.research.push_back(Offer(salvage, 2.0, c.held));
    }
    ExpectPicks(offers, c.picks, &AutoplayStrategy::PickResearch);
  }
}

TEST(AutoplayStrategies, EveryNameTheCommandLineTakesHasAStrategy) {
  EXPECT_NE(MakeAutoplayStrategy("cheapest"), nullptr);
  EXPECT_NE(MakeAutoplayStrategy("value"), nullptr);
  EXPECT_NE(MakeAutoplayStrategy("saver"), nullptr);
  // An unknown name gives a null pointer and no default strategy, so a caller has to check the
  // result before using it.
  EXPECT_EQ(MakeAutoplayStrategy("richest"), nullptr);
}

}  // namespace
}  // namespace redoubt
