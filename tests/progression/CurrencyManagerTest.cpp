/*
 * Checks how currency amounts move between live variables and the saved list when save and load
 * events are raised. The fixture puts an event manager and a currency manager with two currencies
 * in a scene, and a listener notes every change announcement as text. Tests set amounts or saved
 * entries by hand, call Save or Load, and then compare the list, the variables and the notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "progression/currency/CurrencyManager.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// Pairs a currency with the variable that holds its amount. The currency stores the address of the
// sibling member, so a copied or moved instance would still point at the amount of the old one.
struct TestCurrency {
  explicit TestCurrency(std::string name) : amount(name + "Amount"), currency(name) { currency.value = &amount; }
  DoubleVariable amount;
  CurrencyData currency;
};

class CurrencyManagerTest : public ::testing::Test {
 protected:
  CurrencyManagerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // Both currencies are passed by address and belong to the fixture, so tests can change an
    // amount directly and the next save picks it up.
    manager = &scene.CreateObject("Currency Manager")
                   .AddComponent<CurrencyManager>(
                       CurrencyManager::Definition{.currencies = {&money.currency, &stars.currency}});
    // Records each announcement with the amount the currency held when it was raised.
    EventManager::StartListening(Event::OnCurrencyValueChanged, EventListener::FromCallable([this](const EventParam& p) {
                                   const auto* currency = p.GetAsset<CurrencyData>(0);
                                   announced.push_back(currency->Name() + "=" +
                                                       std::to_string(currency->Value()->RuntimeValue));
                                 }));
  }

  // The event carries a reference to the fixture's record, so the manager fills saveData itself
  // and tests can inspect it right after the call.
  void Save() { EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&saveData)})); }
  void Load() { EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&saveData)})); }

  Scene scene;
  TestCurrency money{"Money"};
  TestCurrency stars{"Stars"};
  CurrencyManager* manager = nullptr;
  SaveData saveData;
  std::vector<std::string> announced;
};

// The first save changes Stars from 1.0 to 3.0 in place and appends Money, giving three entries.
// The second finds both names and only rewrites amounts. The entry with no matching currency keeps
// its place and its 4.0.
TEST_F(CurrencyManagerTest, SavingTwiceUpdatesEntriesInPlaceAndKeepsUnknownOnes) {
  saveData.currencies = std::vector<CurrencySaveData>{{"Retired Coin", 4.0}, {"Stars", 1.0}};
  money.amount.RuntimeValue = 12.5;
  stars.amount.RuntimeValue = 3.0;
  Save();
  money.amount.RuntimeValue = 20.0;
  stars.amount.RuntimeValue = 7.25;
  Save();

  ASSERT_EQ(saveData.currencies->size(), 3u);
  EXPECT_EQ((*saveData.currencies)[0].name, "Retired Coin");
  EXPECT_EQ((*saveData.currencies)[0].amount, 4.0);
  EXPECT_EQ((*saveData.currencies)[1].name, "Stars");
  EXPECT_EQ((*saveData.currencies)[1].amount, 7.25);
  EXPECT_EQ((*saveData.currencies)[2].name, "Money");
  EXPECT_EQ((*saveData.currencies)[2].amount, 20.0);
}

TEST_F(CurrencyManagerTest, SavingCreatesTheAbsentListAndUpdatesEveryEntryOfAName) {
  Save();
  ASSERT_TRUE(saveData.currencies.has_value());
  EXPECT_EQ(saveData.currencies->size(), 2u);

  // Names match by exact case and every match is written: both "Money" entries become 9.0 while
  // "money" keeps 2.0. Stars has no entry, so it is appended as the fourth.
  saveData.currencies = std::vector<CurrencySaveData>{{"Money", 1.0}, {"money", 2.0}, {"Money", 3.0}};
  money.amount.RuntimeValue = 9.0;
  Save();
  ASSERT_EQ(saveData.currencies->size(), 4u);  // "money" is another name; Stars appended
  EXPECT_EQ((*saveData.currencies)[0].amount, 9.0);
  EXPECT_EQ((*saveData.currencies)[1].amount, 2.0);
  EXPECT_EQ((*saveData.currencies)[2].amount, 9.0);
  EXPECT_EQ((*saveData.currencies)[3].name, "Stars");
}

// The saved list drives the load. "Unknown" matches no currency and is skipped without an
// announcement, and Money, which is not in the list, keeps its 42.0 instead of being reset.
TEST_F(CurrencyManagerTest, LoadingSetsAndAnnouncesOnlySavedCurrenciesInFileOrder) {
  money.amount.RuntimeValue = 42.0;
  saveData.currencies = std::vector<CurrencySaveData>{{"Stars", 5.0}, {"Unknown", 9.0}, {"Stars", 6.5}};
  Load();
  // The duplicate is applied too, so the last one wins; each is announced after it was written.
  EXPECT_EQ(announced, (std::vector<std::string>{"Stars=5.000000", "Stars=6.500000"}));
  EXPECT_EQ(stars.amount.RuntimeValue, 6.5);
  EXPECT_EQ(money.amount.RuntimeValue, 42.0);
}

// The record is untouched here, so its optional list is absent. That must not be read as zero
// amounts: Money keeps 42.0 and nothing is announced.
TEST_F(CurrencyManagerTest, LoadingWithoutCurrencyListChangesNothing) {
  money.amount.RuntimeValue = 42.0;
  Load();
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(money.amount.RuntimeValue, 42.0);
}

}  // namespace
}  // namespace redoubt
