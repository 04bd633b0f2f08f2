/*
 * Tests the upgrade list entry: the texts it shows, when its button is enabled, and what a tap
 * changes. The tests set the money, the multiplier state or the upgrade, refresh the entry through
 * SetData or an event, and compare its texts and counts. Purchases go through the button, or
 * straight through Upgrade where the entry itself has to refuse. The last tests follow the
 * multiplier button and the running total of an effect's change, which has to equal a sum taken
 * from the first level.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/upgrades/MultiplierController.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeListItemController.h"
#include "tests/progression/ListEntryFixtures.h"

namespace redoubt {
namespace {

using testing::Modifier;
using testing::UpgradeListItemTest;

TEST_F(UpgradeListItemTest, ShowsHeadingValuesPriceAndChangeOfTheLevelsATapBuys) {
  // Half the price of the first level, so the entry shows its texts but the button stays disabled.
  moneyAmount.RuntimeValue = 5.0;
  entry->SetData(&upgrade);
  EXPECT_EQ(entry->headingText->GetText(), "<b>Critical Chance</b> Lv. <color=yellow>0</color>\n");
  EXPECT_EQ(entry->descriptionText->GetText(), "Chance of a critical hit.\nChance: <color=yellow>1.5</color> %\n");
  EXPECT_EQ(entry->priceText->GetText(), "10");
  EXPECT_EQ(entry->valueChangeText->GetText(), "+5%");
  ExpectButtonEnabled(false);

  // Ten levels of a 5 % add-percentage effect read +50%, priced 10 + 20 + ... + 5120.
  multiplier.RuntimeValue = 1;
  EventManager::TriggerEvent(Event::OnPurchaseMultiplierChanged, EventParam(EventValue{1}));
  EXPECT_EQ(entry->buys, 10);
  EXPECT_EQ(entry->valueChangeText->GetText(), "+50%");
  EXPECT_EQ(entry->priceText->GetText(), "10.2K");

  // Exactly the sum of the ten prices, 10 × (2^10 - 1); at a fixed multiplier the exact amount is
  // enough.
  moneyAmount.RuntimeValue = 10230.0;
  // The cast to the asset base lets the payload carry the currency as an asset, which listeners
  // read back with GetAsset.
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&money)}));
  ExpectButtonEnabled(true);
}

TEST_F(UpgradeListItemTest, BuyingSpendsThePriceAddsTheLevelsAndAnnouncesInOrder) {
  moneyAmount.RuntimeValue = 35.0;
  multiplier.RuntimeValue = 3;  // MAX: 10 + 20 < 35, 10 + 20 + 40 is not
  upgrade.upgrades[0].eventToTrigger = Event::OnGameResumed;
  entry->SetData(&upgrade);
  // Each line captures the state at the moment its event arrives, so the list checks the order of
  // the changes as well as that of the events.
  std::vector<std::string> heard;
  EventManager::StartListening(Event::OnCurrencyValueChanged, EventListener::FromCallable([&](const EventParam& p) {
    heard.push_back("currency " + p.GetAsset<CurrencyData>(0)->Name() + " level " + std::to_string(upgrade.Level) +
                    " heading " + entry->headingText->GetText());
  }));
  EventManager::StartListening(Event::OnGameResumed, EventListener::FromCallable([&](const EventParam&) {
    heard.push_back("effect " + std::to_string(upgrade.Level));
  }));
  // Starts out true so that the check at the end also proves that the listener ran.
  bool progressCarriedAList = true;
  EventManager::StartListening(Event::OnFeatureUnlockProgressed, EventListener::FromCallable([&](const EventParam& p) {
    heard.push_back("progress " + entry->headingText->GetText());
    progressCarriedAList = p.HasParameters();
  }));

  ASSERT_TRUE(entry->upgradeButton->Press());
  // Two levels cost 10 + 20, which leaves 5 of the 35; the effect rises by 5 per level, from 1.5
  // to 11.5.
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 5.0);
  EXPECT_EQ(upgrade.Level, 2);
  EXPECT_FLOAT_EQ(chance.RuntimeValue, 11.5f);
  EXPECT_EQ(flashes, 1);
  // The money is announced as spent while level and heading are still old. The effect event comes
  // once the level is 2, and the progress event only after the heading has been refreshed.
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "currency Money level 0 heading <b>Critical Chance</b> Lv. <color=yellow>0</color>\n",
                       "effect 2", "progress <b>Critical Chance</b> Lv. <color=yellow>2</color>\n"}));
  EXPECT_FALSE(progressCarriedAList);  // raised without payload
  // 5 left cannot pay the next level (40): nothing more happens.
  ExpectButtonEnabled(false);
  // Called directly because the disabled button would not pass a tap on; the entry has to check
  // the price itself.
  entry->Upgrade();
  EXPECT_EQ(upgrade.Level, 2);
  EXPECT_EQ(flashes, 1);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UpgradeListItemTest, ExactAmountBuysOneLevelButMaxOnlyCountsTotalsStrictlyBelow) {
  entry->SetData(&upgrade);
  struct Case {
    int state;
    double amount;
    bool enabled;
    std::string price;
  };
  // One level 10, ten levels 10230, a hundred levels overflow nothing yet (about 1.27e31).
  const Case cases[] = {{0, 9.99, false, "10"},   {0, 10.0, true, "10"},      {0, 10.01, true, "10"},
                        {1, 10229.0, false, "10.2K"}, {1, 10230.0, true, "10.2K"}, {3, 9.0, false, "10"},
                        {3, 10.0, true, "10"},     {3, 70.0, true, "30"},     {3, 70.01, true, "70"}};
  // MAX needs a total strictly below the amount. At 70 the totals 10 and 30 qualify but 70 does
  // not, so two levels are offered for 30; 70.01 allows the third. At 10 or less no total
  // qualifies, and the count falls back to one level, which exactly 10 can still pay.
  for (const Case& c : cases) {
    multiplier.RuntimeValue = c.state;
    moneyAmount.RuntimeValue = c.amount;
    // The multiplier was changed without an event of its own, so the currency event alone has to
    // renew the count and price too.
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&money)}));
    EXPECT_EQ(entry->upgradeButton->Interactable(), c.enabled) << c.state << " at " << c.amount;
    EXPECT_EQ(entry->priceText->GetText(), c.price) << c.state << " at " << c.amount;
  }
}

TEST_F(UpgradeListItemTest, ChangeTextsByOperation) {
  moneyAmount.RuntimeValue = 0.0;
  // State 1 fixes the count at ten levels whatever the money, so each text below is the change
  // over ten steps.
  multiplier.RuntimeValue = 1;
  struct Case {
    StatModifier modifier;
    std::string text;
  };
  // Plain steps are summed: ten times 2 reads +20 and ten times 0.5 taken away reads -5. A
  // constant multiplication shows the bare sum 20 without a sign.
  const Case cases[] = {
      {Modifier(OperationType::Add, ModifierType::Constant, 2.0f), "+20"},
      {Modifier(OperationType::Substract, ModifierType::Constant, 0.5f), "-5"},
      {Modifier(OperationType::Multiply, ModifierType::Constant, 2.0f), "20"},
      // A percentage of the value compounds: ten levels of +10% give +159.37%, of -5% give -40.126%.
      {Modifier(OperationType::Add, ModifierType::PercentageOfValue, 10.0f), "+159.37%"},
      {Modifier(OperationType::Substract, ModifierType::PercentageOfValue, 5.0f), "-40.126%"},
      // Multiplying by a percentage of the value is the same step as taking it away: 0.9^10.
      {Modifier(OperationType::Substract, ModifierType::PercentageOfValue, 10.0f), "-65.132%"},
      {Modifier(OperationType::Multiply, ModifierType::PercentageOfValue, 10.0f), "-65.132%"},
      {Modifier(OperationType::UseFormula, ModifierType::Constant, 3.0f), "+30"},
      {Modifier(OperationType::UseFormula, ModifierType::Constant, -3.0f), "-30"},
      {Modifier(OperationType::UseFormula, ModifierType::Constant, 0.0f), "+0"},
  };
  for (const Case& c : cases) {
    upgrade.upgrades[0].upgradeModifier = c.modifier;
    // Binding the same upgrade again rebuilds the texts, since writing the modifier raises no
    // event.
    entry->SetData(&upgrade);
    EXPECT_EQ(entry->valueChangeText->GetText(), c.text);
  }
  // x1 of the compounding kind reads exactly its own step.
  multiplier.RuntimeValue = 0;
  upgrade.upgrades[0].upgradeModifier = Modifier(OperationType::Add, ModifierType::PercentageOfValue, 10.0f);
  entry->SetData(&upgrade);
  EXPECT_EQ(entry->valueChangeText->GetText(), "+10%");
}

TEST_F(UpgradeListItemTest, ATapThatCannotAddItsLevelsCostsNothing) {
  upgrade.costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 0.0f);  // every level 10
  multiplier.RuntimeValue = 1;
  moneyAmount.RuntimeValue = 1000.0;
  // Only three levels remain below the bound, so x10 offers three: 3 × 5 % reads +15% and 3 × 10
  // costs 30.
  upgrade.SetLevel(UpgradeData::levelBound - 3);
  entry->SetData(&upgrade);
  EXPECT_EQ(entry->valueChangeText->GetText(), "+15%");
  EXPECT_EQ(entry->priceText->GetText(), "30");
  ASSERT_TRUE(entry->upgradeButton->Press());
  EXPECT_EQ(upgrade.Level, UpgradeData::levelBound);
  EXPECT_EQ(moneyAmount.RuntimeValue, 970.0);
  // At the level bound the entry reads as at its maximum.
  EXPECT_EQ(entry->priceText->GetText(), "-");
  EXPECT_EQ(entry->valueChangeText->GetText(), "MAX");
  ExpectButtonEnabled(false);

  // A maximum lowered below the level reached leaves nothing to buy, and a tap takes nothing.
  upgrade.maxUpgradeLevel = 5;
  // Written straight into the field, because SetLevel ignores a level above the maximum. No event
  // follows, so the entry is refreshed by hand.
  upgrade.Level = 7;
  entry->UpdateListItemDescription();
  EXPECT_EQ(entry->valueChangeText->GetText(), "MAX");
  ExpectButtonEnabled(false);
  int announcements = 0;
  EventManager::StartListening(Event::OnCurrencyValueChanged,
                               EventListener::FromCallable([&](const EventParam&) { ++announcements; }));
  // Bypasses the disabled button: with nothing to buy, Upgrade itself must leave money and level
  // alone and announce nothing.
  entry->Upgrade();
  EXPECT_EQ(upgrade.Level, 7);
  EXPECT_EQ(moneyAmount.RuntimeValue, 970.0);
  EXPECT_EQ(announcements, 0);
  // Still the one flash from the successful tap above.
  EXPECT_EQ(flashes, 1);
}

TEST_F(UpgradeListItemTest, AnEffectWithoutANumericValueIsLeftOutAndReported) {
  LogCapture log;
  // The added effect has a name but no value to upgrade. The description must read as if it
  // weren't there, and the log names it.
  upgrade.upgrades.emplace_back();
  upgrade.upgrades[1].name = "Broken";
  entry->SetData(&upgrade);
  EXPECT_EQ(entry->descriptionText->GetText(), "Chance of a critical hit.\nChance: <color=yellow>1.5</color> %\n");
  EXPECT_TRUE(log.Contains("upgrade.upgradableValue value may be in incorrect format for Broken"));
}

TEST_F(UpgradeListItemTest, MultiplierCyclesItsLabelAndEveryEntryFollows) {
  SceneObject& buttonObject = scene.CreateObject("Multiplier Button");
  auto& label = buttonObject.AddComponent<Text>();
  // The controller is added while the object is inactive; the label is first checked after
  // activation and must show the current state without a toggle.
  buttonObject.SetActive(false);
  auto& toggle = buttonObject.AddComponent<MultiplierController>(
      MultiplierController::Definition{.purchaseMultiplier = &multiplier, .buttonText = &label});
  buttonObject.SetActive(true);
  EXPECT_EQ(label.GetText(), "x1");
  entry->SetData(&upgrade);
  std::vector<int> announced;
  EventManager::StartListening(Event::OnPurchaseMultiplierChanged, EventListener::FromCallable([&](const EventParam& p) {
    announced.push_back(p.Get<std::int32_t>(0));
  }));

  const std::vector<std::string> labels = {"x10", "x100", "MAX", "x1"};
  // MAX gives 1 here because the money held covers no larger count; one level is the least that it
  // offers.
  const std::vector<int> buys = {10, 100, 1, 1};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    toggle.ToggleMultiplier();
    EXPECT_EQ(label.GetText(), labels[i]);
    EXPECT_EQ(entry->buys, buys[i]) << labels[i];
  }
  // The payload is the new state, which wraps from 3 back to 0.
  EXPECT_EQ(announced, (std::vector<int>{1, 2, 3, 0}));

  // A state outside the table buys one level and leaves the label alone until it wraps.
  multiplier.RuntimeValue = 7;
  toggle.ToggleMultiplier();
  EXPECT_EQ(multiplier.RuntimeValue, 0);
  // A negative state is simply stepped up by one. It is still outside the table at -2, so the
  // label keeps the x1 from the wrap before.
  multiplier.RuntimeValue = -3;
  toggle.ToggleMultiplier();
  EXPECT_EQ(multiplier.RuntimeValue, -2);
  EXPECT_EQ(label.GetText(), "x1");
  EXPECT_EQ(entry->buys, 1);
}

// MAX over many levels sums the effect's change level by level; the entry carries a longer sum
// on from the last one, and every count, modifier and kind must read what a sum from the first
// level gives.
TEST_F(UpgradeListItemTest, MaxChangeIsTheLevelByLevelSumWhateverCameBefore) {
  multiplier.RuntimeValue = 3;
  upgrade.Level = 0;
  entry->SetData(&upgrade);
  // The total is in the units shown to the player: for the compounding kinds that is percent, so
  // 1.1^3 - 1 = 0.331 is expected as 33.1.
  struct Step {
    const char* what;
    StatModifier modifier;
    double held;
    int buys;
    double total;
  };
  // The order matters, since each step starts from the sum the one before left behind. Going back
  // from six levels to three must not keep the longer sum, and a new modifier at an unchanged
  // count of three must give 6.0, not the earlier 1.5.
  const Step steps[] = {
      // 10, 20, 40, 80 ... sum to 10 (2^k - 1): three levels below 100, six below 1000.
      {"three levels", Modifier(OperationType::Add, ModifierType::Constant, 0.5f), 100.0, 3, 1.5},
      {"more money carries on", Modifier(OperationType::Add, ModifierType::Constant, 0.5f), 1000.0, 6, 3.0},
      {"less money starts again", Modifier(OperationType::Add, ModifierType::Constant, 0.5f), 100.0, 3, 1.5},
      {"another step", Modifier(OperationType::Add, ModifierType::Constant, 2.0f), 100.0, 3, 6.0},
      {"another step, more money", Modifier(OperationType::Add, ModifierType::Constant, 2.0f), 1000.0, 6, 12.0},
      // 1.1^3 - 1 and 1.1^6 - 1.
      {"compounding", Modifier(OperationType::Add, ModifierType::PercentageOfValue, 10.0f), 100.0, 3, 33.1},
      {"compounding, more money", Modifier(OperationType::Add, ModifierType::PercentageOfValue, 10.0f), 1000.0, 6,
       77.1561},
      // 1 - 0.9^6 with the same step now taken away.
      {"reducing", Modifier(OperationType::Substract, ModifierType::PercentageOfValue, 10.0f), 1000.0, 6, 46.8559},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Changed in place without SetData, so the entry has to notice the new modifier when the
    // currency event refreshes it.
    upgrade.upgrades[0].upgradeModifier = step.modifier;
    moneyAmount.RuntimeValue = step.held;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&money)}));
    EXPECT_EQ(entry->buys, step.buys);
    EXPECT_NEAR(entry->totalUpgradeModifier, step.total, 1e-9);
  }
}

TEST_F(UpgradeListItemTest, ALongMaxChangeRoundsLikeTheSumFromTheFirstLevel) {
  // Every level costs 10, so MAX buys one level per 10 held below the amount; a step of 0.1f is
  // not exact in binary, so the running sum rounds at every level and only the same additions
  // in the same order give the same total.
  upgrade.costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 1.0f);
  upgrade.upgrades[0].upgradeModifier = Modifier(OperationType::Add, ModifierType::Constant, 0.1f);
  multiplier.RuntimeValue = 3;
  entry->SetData(&upgrade);
  // Widens 0.1f to double first and then adds it once per level. Multiplying by the level count
  // would round only once and could differ in the last bits.
  const auto levelByLevel = [](int levels) {
    double sum = 0.0;
    for (int i = 0; i < levels; ++i) sum += static_cast<double>(0.1f);
    return sum;
  };
  // The counts grow by a large stretch, by a single level, drop back to 20 and grow again, so the
  // sum is both carried on and started afresh.
  for (const int levels : {500, 3000, 3001, 9999, 20, 7000}) {
    SCOPED_TRACE(levels);
    // The extra 0.5 puts the total of the wanted levels strictly below the amount: 500 levels cost
    // 5000, 5000.5 is held, and the next level would need more than 5010.
    moneyAmount.RuntimeValue = 10.0 * levels + 0.5;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&money)}));
    // Fatal on a mismatch, because totals over different counts can't be compared.
    ASSERT_EQ(entry->buys, levels);
    // Compared without a tolerance on purpose: a sum that was added in another order has to fail
    // here.
    EXPECT_EQ(entry->totalUpgradeModifier, levelByLevel(levels));
  }
}

}  // namespace
}  // namespace redoubt
