/*
 * Loads the default content folder for each test and checks the currencies in it, first as loaded
 * and then through a save and a load. The second test builds a scene from three named modules,
 * changes amounts directly and statistics through events, and saves into an in-memory record. It
 * then resets every variable and loads from that same record. Content and scene components share
 * the variable assets in the store, so both the events and the expectations work on the same
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "records/SaveData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// The repository's content as the game reads it, with every module's kinds.
class CurrencyContentRoundTripTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // Loading runs in the constructor body because it needs the content member to exist. The result
  // is kept so that each test can assert on it, with the loader's message, before it looks up
  // assets.
  CurrencyContentRoundTripTest() { loaded = content.Load(DefaultContentFolder()); }

  template <class T>
  T& Get(const std::string& name) {
    T* asset = store.Find<T>(name);
    if (!asset) ADD_FAILURE() << "no asset " << name;
    return *asset;
  }
  double Amount(const std::string& currency) { return Get<CurrencyData>(currency).Value()->RuntimeValue; }

  GameContent content;
  // Binds to the member above, so content has to stay declared before it: members are initialised
  // in declaration order.
  ContentStore& store = content.store;
  ContentLoadResult loaded;
};

TEST_F(CurrencyContentRoundTripTest, ContentHoldsMoneyStarsMedalsAndAResearchResource) {
  ASSERT_TRUE(loaded.Ok()) << loaded.Message();
  // Compares addresses, not amounts: the currency must point at the very variable asset named
  // moneyAmount, so that a write through one is seen through the other.
  EXPECT_EQ(Get<CurrencyData>("Money").Value(), &Get<DoubleVariable>("moneyAmount"));
  EXPECT_NE(store.Find<CurrencyData>("Stars"), nullptr);
  EXPECT_NE(store.Find<CurrencyData>("Prestige Medals"), nullptr);
  const auto currencies = store.All<CurrencyData>();
  EXPECT_TRUE(std::any_of(currencies.begin(), currencies.end(), [](const CurrencyData* currency) {
    return currency->Name().find("Resource") != std::string::npos;
  }));
  for (const CurrencyData* currency : currencies) {
    EXPECT_EQ(currency->Value()->RuntimeValue, currency->Value()->InitialValue) << currency->Name();
    EXPECT_FALSE(currency->ActiveSprite().name.empty()) << currency->Name();
  }
}

TEST_F(CurrencyContentRoundTripTest, AmountsAndStatisticsSurviveSaveAndLoad) {
  ASSERT_TRUE(loaded.Ok()) << loaded.Message();
  GameScene game;
  Scene scene;
  const FakeClock clock;
  const ContentLoadResult built =
      game.Build(scene, {store, clock}, GameModulesNamed({"core", "currency", "statistics"}));
  ASSERT_TRUE(built.Ok()) << built.Message();

  Get<DoubleVariable>("moneyAmount").RuntimeValue = 1234.5;
  Get<CurrencyData>("Stars").Value()->RuntimeValue = 12.0;
  Get<CurrencyData>("Prestige Medals").Value()->RuntimeValue = 3.0;
  Get<CurrencyData>("Research Resource").Value()->RuntimeValue = 77.25;
  // The payload order is key, amount, operation. The amount is an EventValue so that a caller can
  // send either an integer or a double.
  const auto raise = [](const std::string& key, EventValue amount, StatOperation operation) {
    EventManager::TriggerEvent(Event::OnStatChanged,
                               EventParam(std::vector<EventValue>{key, std::move(amount), operation}));
  };
  raise("Damage Done To Attackers", 250.5, StatOperation::Add);
  raise("Waves Completed", std::int32_t{1}, StatOperation::Add);
  raise("Waves Completed", std::int32_t{1}, StatOperation::Add);
  raise("Stars Collected", std::int32_t{5}, StatOperation::Add);  // the daily bonus boxes an int
  raise("Stars Collected", 2.0, StatOperation::Add);
  raise("Time Played Total", 3909.7, StatOperation::Set);

  SaveData saveData;
  const EventParam record(EventValue{RecordRef(&saveData)});
  EventManager::TriggerEvent(Event::OnSaveGame, record);
  // The repeated save must update the entries of the first. If it appended, the list would hold
  // twice as many entries as there are currency assets.
  EventManager::TriggerEvent(Event::OnSaveGame, record);
  EXPECT_EQ(saveData.currencies->size(), store.All<CurrencyData>().size());

  // Wipes the live values so that the amounts checked below can only come from the record. Money
  // reading 0 confirms that the wipe took effect.
  for (VariableBase* variable : store.All<VariableBase>()) variable->ResetRuntimeValue();
  EXPECT_EQ(Amount("Money"), 0.0);
  EventManager::TriggerEvent(Event::OnLoadGame, record);

  EXPECT_EQ(Amount("Money"), 1234.5);
  EXPECT_EQ(Amount("Stars"), 12.0);
  EXPECT_EQ(Amount("Prestige Medals"), 3.0);
  EXPECT_EQ(Amount("Research Resource"), 77.25);
  EXPECT_EQ(Get<DoubleVariable>("Damage Done To Attackers").RuntimeValue, 250.5);
  EXPECT_EQ(Get<IntVariable>("Waves Completed").RuntimeValue, 2);
  // An integer 5 and a double 2.0 were added to the same statistic, so mixed payload types must
  // sum to 7.0.
  EXPECT_EQ(Get<DoubleVariable>("Stars Collected").RuntimeValue, 7.0);
  EXPECT_EQ(Get<DoubleVariable>("Time Played Total").RuntimeValue, 3909.7);
}

}  // namespace
}  // namespace redoubt
