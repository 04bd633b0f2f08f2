/*
 * Plays upgrade and feature-unlock scenarios against the default game content, and checks that
 * faulty content is refused with a useful message. A scenario changes the assets in the store
 * directly, then raises an event on the bus or presses the entry's buy button, and reads back
 * levels, money and the variables the upgrades feed. Save, load and reset also go through the bus,
 * with the save record passed by address. Assertions follow at once without running a frame, so
 * the scenarios rely on events being handled before TriggerEvent returns. Levels, prices and
 * values depend on each other, so the order in which a test sets level, multiplier and money
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureSaveController.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/features/FeatureUnlockListData.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeListData.h"
#include "progression/upgrades/UpgradeListItemController.h"
#include "progression/upgrades/UpgradeManager.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// The real content in a scene with the bus, the upgrade manager, the feature manager with its
// controllers, and one list entry.
class UpgradeScenarioTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so the content is loaded again and changes to assets
  // stay within one test. The load comes first because the definitions below look their assets up
  // in the store. A constructor cannot use the ASSERT macros, so a failed load is reported but the
  // setup goes on.
  UpgradeScenarioTest() {
    const ContentLoadResult result = content.Load(DefaultContentFolder());
    EXPECT_TRUE(result.Ok()) << result.Message();

    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& managers = scene.CreateObject("Managers");
    upgrades = &managers.AddComponent<UpgradeManager>(UpgradeManager::Definition{store.All<UpgradeListData>()});
    // The loader, the saver and the manager get the same pair of lists, so all three work on the
    // same features and items.
    const FeatureLists lists{store.Find<FeatureUnlockListData>("unlockableFeatures"),
                             store.Find<FeatureUnlockListData>("unlockableItems")};
    // Created before the feature manager, whose definition takes the loader's address.
    auto& loader = managers.AddComponent<FeatureLoadController>(lists);
    managers.AddComponent<FeatureSaveController>(lists);
    features = &managers.AddComponent<FeatureManager>(FeatureManager::Definition{lists, &loader});

    money = store.Find<CurrencyData>("Money");
    medals = store.Find<CurrencyData>("Prestige Medals");
    multiplier = store.Find<IntVariable>("purchaseMultiplier");
    SceneObject& entryObject = scene.CreateObject("Entry");
    Button& buy = scene.CreateObject("Buy", &entryObject).AddComponent<Button>();
    Text& price = scene.CreateObject("Price", &entryObject).AddComponent<Text>();
    entry = &entryObject.AddComponent<UpgradeListItemController>(UpgradeListItemController::Definition{
        .entry = {.priceText = &price, .purchaseMultiplier = multiplier}, .upgradeButton = &buy});
  }

  // Throws on an unknown name instead of returning null, so callers can use the reference
  // unchecked and gtest reports the misspelt name as a failure.
  UpgradeData& Upgrade(const std::string& name) {
    auto* upgrade = store.Find<UpgradeData>(name);
    if (!upgrade) throw std::runtime_error("no upgrade " + name);
    return *upgrade;
  }
  // Writing RuntimeValue is followed by the currency event, so set the level and multiplier first
  // if the entry is to be judged with them. The cast makes the event value hold a DataAsset
  // pointer rather than a CurrencyData one.
  void SetMoney(double amount) {
    money->Value()->RuntimeValue = amount;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(money)}));
  }
  // Each level's price, without any reduction.
  double Total(const UpgradeData& upgrade, int levels) {
    // Counting starts at the upgrade's current level, so the level must be set before the call. At
    // level 4 with three levels it adds the prices of levels 4, 5 and 6; with zero levels it gives
    // 0.
    double total = 0.0;
    for (int i = 0; i < levels; ++i) total += upgrade.PriceOfLevel(upgrade.Level + i);
    return total;
  }

  // Declared before the scene so that it is destroyed after it: components hold pointers to assets
  // and must go first. The store reference below also needs this member to exist already.
  GameContent content;
  ContentStore& store = content.store;
  Scene scene;
  // These pointers own nothing: the components belong to the scene, the currencies and the
  // multiplier to the store.
  UpgradeManager* upgrades = nullptr;
  FeatureManager* features = nullptr;
  CurrencyData* money = nullptr;
  CurrencyData* medals = nullptr;
  IntVariable* multiplier = nullptr;
  UpgradeListItemController* entry = nullptr;
};

// Each multiplier state is tried with the nearest double below the price, the price itself and
// slightly more, which pins the comparison to "at least the price". A refused press must leave
// both level and money as they were.
TEST_F(UpgradeScenarioTest, EveryMultiplierStateBuysJustWhenTheAmountReachesItsPrice) {
  UpgradeData& damage = Upgrade("turretDamageUpgrade");
  damage.maxUpgradeLevel = 0;  // the prices of an upgrade without a maximum, x100 included
  entry->SetData(&damage);
  // State 3 has to come last: its final purchase leaves the upgrade at level 1, which the damage
  // check after the loops relies on. Ending with state 2 would leave it at level 100.
  for (int state : {0, 1, 2, 3}) {
    // MAX prices the one level it buys when the amount reaches no more.
    const int levels = state == 0 ? 1 : state == 1 ? 10 : state == 2 ? 100 : 1;
    // Total counts from the current level, and the previous state may have left the upgrade at a
    // bought level.
    damage.SetLevel(0);
    const double price = Total(damage, levels);
    multiplier->RuntimeValue = state;
    for (double amount : {std::nextafter(price, 0.0), price, price * 1.0001}) {
      // An earlier amount may already have bought levels, so each amount starts again from level
      // 0, the level the price was worked out for.
      damage.SetLevel(0);
      SetMoney(amount);
      const bool enough = amount >= price;
      EXPECT_EQ(entry->upgradeButton->Interactable(), enough) << "state " << state << " at " << amount;
      EXPECT_EQ(entry->upgradeButton->Press(), enough);
      EXPECT_EQ(damage.Level, enough ? levels : 0) << "state " << state << " at " << amount;
      EXPECT_DOUBLE_EQ(money->Value()->RuntimeValue, enough ? amount - price : amount);
    }
  }
  // One level adds 15 % of the value: 10 + 1.5 = 11.5, truncated to a whole damage of 11.
  EXPECT_EQ(store.Find<IntVariable>("turretDamage")->RuntimeValue, 11);
}

// MAX takes a further level only while the running total stays below the money. With exactly the
// prices of levels 4, 5 and 6 in hand, the third level would bring the total up to the amount, so
// two are bought. A single level is the exception: the test above buys it at its exact price.
TEST_F(UpgradeScenarioTest, MaxWithExactlyThreeLevelsOfMoneyBuysTwo) {
  UpgradeData& damage = Upgrade("turretDamageUpgrade");
  damage.SetLevel(4);
  multiplier->RuntimeValue = 3;
  entry->SetData(&damage);
  SetMoney(Total(damage, 3));
  EXPECT_EQ(damage.CalculateBuys(3), 2);
  ASSERT_TRUE(entry->upgradeButton->Press());
  EXPECT_EQ(damage.Level, 6);
  // The purchase pays for levels 4 and 5, so the price of level 6 is what remains.
  EXPECT_DOUBLE_EQ(money->Value()->RuntimeValue, damage.PriceOfLevel(6));
}

// The reduction is taken from the whole running total after each level is added, so earlier levels
// are reduced repeatedly. If three levels cost 10 each, the total would go 9, then 19 * 0.9 =
// 17.1, then 27.1 * 0.9 = 24.39, not the 27 of a single cut.
TEST_F(UpgradeScenarioTest, TenPercentReductionWorksOnTheRunningTotalOfMoneyUpgrades) {
  store.Find<FloatVariable>("upgradeCostReduction")->RuntimeValue = 10.0f;
  UpgradeData& health = Upgrade("redoubtMaxHealthUpgrade");
  const double p0 = health.PriceOfLevel(0), p1 = health.PriceOfLevel(1), p2 = health.PriceOfLevel(2);
  EXPECT_DOUBLE_EQ(health.CalculateCost(0), p0 - p0 * 10.0 / 100.0);
  // With a maximum of 3, state 1 prices three levels instead of ten, which keeps the expected
  // formula short.
  health.maxUpgradeLevel = 3;
  EXPECT_NEAR(health.CalculateCost(1), ((p0 * 0.9 + p1) * 0.9 + p2) * 0.9, 1e-9);
  // A medal upgrade with the same reduction variable would still pay full price.
  UpgradeData& veteran = Upgrade("turretPrestigeDamageUpgrade");
  // The variable is linked by hand so that the full price below comes from the currency and not
  // from a missing reduction.
  veteran.costReduction = store.Find<FloatVariable>("upgradeCostReduction");
  EXPECT_DOUBLE_EQ(veteran.CalculateCost(0), veteran.PriceOfLevel(0));
}

TEST_F(UpgradeScenarioTest, TenLevelsNearTheMaximumBuyOnlyTheLevelsLeft) {
  UpgradeData& range = Upgrade("turretAttackRangeUpgrade");
  // The numbers below rest on this maximum: from level 37 three levels are left, for x10 and x100
  // alike.
  ASSERT_EQ(range.MaxUpgradeLevel(), 40);
  range.SetLevel(37);
  multiplier->RuntimeValue = 1;
  entry->SetData(&range);
  // Far more than the three levels cost, so only the maximum limits the purchase.
  SetMoney(1e12);
  EXPECT_EQ(range.GetPossibleBuys(1), 3);
  EXPECT_EQ(range.GetPossibleBuys(2), 3);
  EXPECT_DOUBLE_EQ(range.CalculateCost(1), Total(range, 3));
  ASSERT_TRUE(entry->upgradeButton->Press());
  EXPECT_EQ(range.Level, 40);
  EXPECT_NEAR(store.Find<FloatVariable>("turretAttackRange")->RuntimeValue, 8.0f, 1e-4f);
  EXPECT_FALSE(entry->upgradeButton->Interactable());
  EXPECT_EQ(entry->priceText->GetText(), "-");
}

// Covers three extremes: a reduction on a huge price, MAX with a huge amount, and a price that is
// itself infinite.
TEST_F(UpgradeScenarioTest, DeepDamagePricesWithAReductionStayPositiveAndAreNeverBoughtPastTheLargestDouble) {
  store.Find<FloatVariable>("upgradeCostReduction")->RuntimeValue = 10.0f;
  UpgradeData& damage = Upgrade("turretDamageUpgrade");
  damage.maxUpgradeLevel = 0;  // priced as an upgrade without a maximum, as deep as a double goes
  entry->SetData(&damage);
  // Level 5,046 costs about 1.8e307: ten percent of it can only be worked out as a tenth first.
  damage.SetLevel(5046);
  SetMoney(0.0);
  const double price = damage.PriceOfLevel(5046);
  // Multiplying by ten before dividing by a hundred would pass the largest double, about
  // 1.797e308, and the reduced price would become minus infinity. The comparison is exact, so the
  // calculation has to round just as this expression does.
  EXPECT_EQ(damage.CalculateCost(0), price - price * 0.1);
  EXPECT_EQ(entry->priceText->GetText(), "17.1dt");
  EXPECT_FALSE(entry->upgradeButton->Press());
  EXPECT_EQ(money->Value()->RuntimeValue, 0.0);

  // MAX from the first level with nearly the largest amount stops where the total reaches it.
  damage.SetLevel(0);
  multiplier->RuntimeValue = 3;
  SetMoney(1e308);
  // A count strictly below the cap shows that the money ended the search and not the cap.
  const int buys = damage.CalculateBuys(3);
  EXPECT_GT(buys, 5000);
  EXPECT_LT(buys, UpgradeData::maxBuysCap);
  // Read before the press, because buying changes both the level and the money this cost is worked
  // out from.
  const double cost = damage.CalculateCost(3);
  EXPECT_TRUE(std::isfinite(cost));
  EXPECT_LT(cost, 1e308);
  ASSERT_TRUE(entry->upgradeButton->Press());
  EXPECT_EQ(damage.Level, buys);
  EXPECT_EQ(money->Value()->RuntimeValue, 1e308 - cost);

  // Where the price itself is infinite, nothing pays it.
  damage.SetLevel(5100);
  multiplier->RuntimeValue = 0;
  // Infinity is at least infinity, so comparing amount with price alone would allow this purchase,
  // and paying would turn the money into NaN.
  SetMoney(std::numeric_limits<double>::infinity());
  EXPECT_EQ(entry->priceText->GetText(), "INF");
  EXPECT_FALSE(entry->upgradeButton->Interactable());
  // Called directly, without the button, so the method has to refuse by itself even when nothing
  // checks Interactable first.
  entry->Upgrade();
  EXPECT_EQ(damage.Level, 5100);
  EXPECT_EQ(money->Value()->RuntimeValue, std::numeric_limits<double>::infinity());
}

// Two rules for levels that are too high: an upgrade without a maximum is brought down to
// levelBound and logged, while one with a maximum ignores the saved level and stays at 0, not at
// its maximum of 40.
TEST_F(UpgradeScenarioTest, AHostileSavedLevelLoadsAtTheLevelBoundAndReachableLevelsLoadExactly) {
  // Has to exist before the load event, or the message would not be captured.
  LogCapture log;
  SaveData saved;
  saved.upgrades = std::vector<UpgradeSaveData>{{"redoubtDefenseUpgrade", 100'000'000},
                                                {"redoubtAutoRepairUpgrade", 5046},
                                                {"turretAttackRangeUpgrade", 100'000'000}};
  EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&saved)}));
  // Defence has no maximum and adds 1 a level.
  EXPECT_EQ(Upgrade("redoubtDefenseUpgrade").Level, UpgradeData::levelBound);
  EXPECT_EQ(store.Find<IntVariable>("redoubtDefense")->RuntimeValue, 1 * UpgradeData::levelBound);
  EXPECT_TRUE(log.Contains("Upgrade redoubtDefenseUpgrade: saved level 100000000 is above the highest level 1000000"));
  // A level past an authored maximum is still ignored, as any level past it is.
  EXPECT_EQ(Upgrade("turretAttackRangeUpgrade").Level, 0);

  const UpgradeData& repair = Upgrade("redoubtAutoRepairUpgrade");
  EXPECT_EQ(repair.Level, 5046);
  // Repeats the modifier 5046 times in double and rounds to float only at the end. The exact
  // comparison below holds only if loading keeps the same precision; rounding at each step could
  // drift.
  double walked = store.Find<FloatVariable>("redoubtAutoRepair")->InitialValue;
  for (int i = 0; i < 5046; ++i) walked = repair.Upgrades()[0].UpgradeModifier().Modify(walked);
  EXPECT_EQ(store.Find<FloatVariable>("redoubtAutoRepair")->RuntimeValue, static_cast<float>(walked));
}

TEST_F(UpgradeScenarioTest, TheRedoubtFallingResetsMoneyUpgradesAndKeepsMedalOnes) {
  Upgrade("turretDamageUpgrade").SetLevel(12);
  Upgrade("redoubtMaxHealthUpgrade").SetLevel(3);
  Upgrade("turretPrestigeDamageUpgrade").SetLevel(4);
  int maxHealthEvents = 0;
  // Listening starts after the levels are set, so only the events of the reset itself are counted.
  EventManager::StartListening(Event::OnRedoubtMaxHealthChanged,
                               EventListener::FromCallable([&](const EventParam&) { ++maxHealthEvents; }));
  EventManager::TriggerEvent(Event::OnResetGame);

  // The currency decides what is reset, so upgrades paid in anything but Money are passed over
  // here.
  upgrades->ForEachUpgrade([](UpgradeData& upgrade) {
    if (upgrade.Currency()->Name() == "Money") {
      EXPECT_EQ(upgrade.Level, 0) << upgrade.Name();
    }
  });
  EXPECT_EQ(store.Find<IntVariable>("turretDamage")->RuntimeValue, 10);
  EXPECT_EQ(store.Find<IntVariable>("redoubtMaxHealthFromUpgrades")->RuntimeValue, 50);
  EXPECT_EQ(maxHealthEvents, 1);
  EXPECT_EQ(Upgrade("turretPrestigeDamageUpgrade").Level, 4);
  // Four levels of 5 % on 100 compound: 105, 110.25, 115.7625, 121.550625. The tolerance allows
  // for float rounding.
  EXPECT_NEAR(store.Find<FloatVariable>("turretPrestigeDamage")->RuntimeValue, 100.0 * 1.05 * 1.05 * 1.05 * 1.05, 1e-3);
  EXPECT_EQ(Upgrade("turretPrestigeDamageUpgrade").Currency(), medals);
}

TEST_F(UpgradeScenarioTest, SaveAndLoadRestoreEveryLevelAndFeatureFlag) {
  auto* level = store.Find<IntVariable>("redoubtLevel");
  auto* wave = store.Find<IntVariable>("highestWave");
  // The values are set before the progress event, so the unlock conditions are judged with them.
  level->RuntimeValue = 5;
  wave->RuntimeValue = 12;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  store.Find<FeatureUnlockData>("shopTab")->hasBeenUnlockedPreviously = true;
  int n = 1;
  upgrades->ForEachUpgrade([&n](UpgradeData& upgrade) {
    // Each upgrade gets the next number, held to its maximum, so levels restored to the wrong
    // upgrade would mostly show up. With a maximum of 40, for example, a count of 45 becomes 40.
    upgrade.SetLevel(upgrade.UpgradeHasMaxLevel() ? std::min(n, upgrade.MaxUpgradeLevel()) : n);
    ++n;
  });
  std::vector<int> levels;
  upgrades->ForEachUpgrade([&](UpgradeData& upgrade) { levels.push_back(upgrade.Level); });
  std::vector<std::vector<bool>> flags;
  for (auto* feature : store.All<FeatureUnlockData>()) {
    flags.push_back({feature->unlocked, feature->hasBeenUnlockedPreviously, feature->newIconVisible});
  }
  // Kept to show that loading also brings back the value an upgrade feeds, not just its level.
  const float criticalChance = store.Find<FloatVariable>("turretCriticalHitChance")->RuntimeValue;
  SaveData saved;
  EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&saved)}));
  // Stops here if nothing was saved, since the next line reads through the optional.
  ASSERT_TRUE(saved.upgrades);
  EXPECT_EQ(saved.upgrades->size(), levels.size());

  // A fresh start of the same content, then the save is loaded the way the session does it.
  upgrades->ForEachUpgrade([](UpgradeData& upgrade) { upgrade.SetLevel(0); });
  // Only the features are cleared. The level of 5 and the wave of 12 stay, so the conditions still
  // hold when the load finishes; otherwise features would be locked again, as the next test shows.
  for (auto* feature : store.All<FeatureUnlockData>()) {
    feature->Lock();
    feature->hasBeenUnlockedPreviously = false;
  }
  // Shows that the reset really changed the value; without it, the equality at the end could pass
  // with nothing loaded.
  EXPECT_NE(store.Find<FloatVariable>("turretCriticalHitChance")->RuntimeValue, criticalChance);
  EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&saved)}));
  EventManager::TriggerEvent(Event::OnLoadGameFinished);

  std::vector<int> loadedLevels;
  upgrades->ForEachUpgrade([&](UpgradeData& upgrade) { loadedLevels.push_back(upgrade.Level); });
  EXPECT_EQ(loadedLevels, levels);
  std::vector<std::vector<bool>> loadedFlags;
  for (auto* feature : store.All<FeatureUnlockData>()) {
    loadedFlags.push_back({feature->unlocked, feature->hasBeenUnlockedPreviously, feature->newIconVisible});
  }
  EXPECT_EQ(loadedFlags, flags);
  EXPECT_EQ(store.Find<FloatVariable>("turretCriticalHitChance")->RuntimeValue, criticalChance);
}

// The save says unlocked, but the fresh content does not meet the conditions, and the condition
// wins once loading has finished. The record of an earlier unlock survives, and the shield upgrade
// is locked along with its feature.
TEST_F(UpgradeScenarioTest, ALoadedFeatureWhoseConditionNoLongerHoldsIsLocked) {
  SaveData saved;
  saved.featureUnlocks = std::vector<FeatureSaveData>{{"shopTab", true, true, false}};
  saved.itemUnlocks = std::vector<FeatureSaveData>{{"redoubtShieldFeature", true, false, true}};
  EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&saved)}));
  EventManager::TriggerEvent(Event::OnLoadGameFinished);
  EXPECT_FALSE(store.Find<FeatureUnlockData>("shopTab")->unlocked);
  EXPECT_TRUE(store.Find<FeatureUnlockData>("shopTab")->hasBeenUnlockedPreviously);
  EXPECT_FALSE(store.Find<FeatureUnlockData>("redoubtShieldFeature")->unlocked);
  EXPECT_TRUE(store.Find<FeatureUnlockData>("upgradesTab")->unlocked);  // level 1 is always reached
  EXPECT_FALSE(Upgrade("redoubtShieldCapacityUpgrade").Unlocked());
}

// Guards the starting balance in the content: a change to the first damage price or to what is
// unlocked at the start fails here.
TEST_F(UpgradeScenarioTest, AFirstRunCanAffordItsFirstUpgradesSoon) {
  // A fresh run starts with every value at its level-0 value and the cheapest prices near 10.
  upgrades->ForEachUpgrade([](UpgradeData& upgrade) {
    EXPECT_EQ(upgrade.Level, 0) << upgrade.Name();
    for (const auto& effect : upgrade.Upgrades()) EXPECT_TRUE(effect.HasNumericValue()) << upgrade.Name();
  });
  EXPECT_DOUBLE_EQ(Upgrade("turretDamageUpgrade").CalculateCost(0), 10.0);
  EXPECT_TRUE(Upgrade("turretDamageUpgrade").Unlocked());
  EXPECT_FALSE(Upgrade("turretCriticalHitChanceUpgrade").Unlocked());
}

// Content that must be refused at load, each with the file, asset and field named.
TEST(UpgradeContentTest, BadUpgradesAndConditionsAreReportedAtLoad) {
  // Valid assets that the cases refer to. The text ends in a comma, so each case must add at least
  // one asset for the array to be well formed.
  const std::string base = R"(
    {"kind": "DoubleVariable", "name": "moneyAmount", "InitialValue": 0},
    {"kind": "CurrencyData", "name": "Money", "value": "moneyAmount", "activeSprite": "a", "inactiveSprite": "b",
     "floatingTextIconSprite": "c"},
    {"kind": "IntVariable", "name": "level", "InitialValue": 1},
    {"kind": "BoolVariable", "name": "flag", "InitialValue": false},)";
  const std::string modifier = R"({"operationType": "Add", "modifierType": "Constant", "valueModifier": 1})";
  // Wraps one effect in an otherwise complete upgrade, so the effect is the only thing the load
  // can object to.
  auto upgradeWith = [&](const std::string& effect) {
    return R"({"kind": "UpgradeData", "name": "bad", "label": "Bad", "currency": "Money", "baseCost": 1,
               "costModifier": )" + modifier + R"(, "upgrades": [)" + effect + "]}";
  };
  struct Case {
    std::string assets;
    std::vector<std::string> fragments;
  };
  // Each case pairs one fault with text its message must contain. A misspelt event has to bring up
  // the correct name, and an unlockValue of -1 is refused when no unlockIntVariable is given.
  const Case cases[] = {
      {upgradeWith(R"({"name": "Damage", "upgradeModifier": )" + modifier + "}"),
       {"bad.json", "\"bad\"", "upgrades[0].upgradableValue", "missing"}},
      {upgradeWith(R"({"name": "Damage", "upgradableValue": "nowhere", "upgradeModifier": )" + modifier + "}"),
       {"\"bad\"", "upgradableValue", "nowhere"}},
      {upgradeWith(R"({"name": "Damage", "upgradableValue": "flag", "upgradeModifier": )" + modifier + "}"),
       {"\"bad\"", "upgradableValue", "must be an IntVariable, FloatVariable or DoubleVariable"}},
      {upgradeWith(R"({"name": "Damage", "upgradableValue": "level", "upgradeEveryLevel": 0, "upgradeModifier": )" +
                   modifier + "}"),
       {"upgradeEveryLevel", "at least 1"}},
      {upgradeWith(R"({"name": "Damage", "upgradableValue": "level", "eventToTrigger": "OnResetGaem",
                       "upgradeModifier": )" + modifier + "}"),
       {"eventToTrigger", "OnResetGaem", "OnResetGame"}},
      {R"({"kind": "UnlockConditionInt", "name": "noVariable", "unlockValue": 3})",
       {"\"noVariable\"", "unlockVariable", "missing"}},
      {R"({"kind": "UnlockConditionInt", "name": "noSecond", "unlockVariable": "level", "unlockValue": -1})",
       {"\"noSecond\"", "unlockIntVariable", "unlockValue -1"}},
      {R"({"kind": "FeatureUnlockData", "name": "noCondition", "description": "x"})",
       {"\"noCondition\"", "unlockCondition", "missing"}},
  };
  for (const Case& c : cases) {
    // New content for each case, so the shared base assets do not meet copies of themselves from
    // the case before.
    GameContent fresh;
    // The file name passed here is what the first case expects to find in its message.
    const ContentLoadResult result = fresh.store.LoadText("bad.json", "[" + base + c.assets + "]");
    // An accepted case ends the whole test, because there would be no error message to search.
    ASSERT_FALSE(result.Ok()) << c.assets;
    for (const std::string& fragment : c.fragments) {
      EXPECT_NE(result.Message().find(fragment), std::string::npos) << result.Message();
    }
  }
}

}  // namespace
}  // namespace redoubt
