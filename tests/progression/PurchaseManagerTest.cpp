/*
 * Drives the purchase manager through save, load and reset events and compares the item counts,
 * the save record and the order of the events that follow. The fixture logs both counts with each
 * logged event, which shows whether a count changed before or after it. Saving writes the counts
 * into the record that comes with the event. Loading takes two steps: OnLoadGame hands over the
 * record, and the counts are restored only at OnFeatureManagerInitialized. A reset clears the
 * count of the item sold for money and leaves the one sold for stars.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/features/FeatureUnlockListData.h"
#include "progression/features/UnlockConditionInt.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/shop/PurchaseManager.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// A shop of two lists: drones for money (limit 10) and tanks for stars, and the manager; every
// raise of the events the shop may send is logged with the two counts at that moment.
class PurchaseManagerTest : public ::testing::Test {
 protected:
  PurchaseManagerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    Item(drone, dronesPurchased, money);
    Item(tank, tanksPurchased, stars);
    droneLimit.RuntimeValue = 10;
    // The tank is given no limit, so the drone is the item whose saved count can be refused for
    // being too high.
    drone.purchaseLimit = &droneLimit;
    unitsGroup.purchases = {&drone};
    tanksGroup.purchases = {&tank};
    moneyList.purchaseGroups = {&unitsGroup};
    starList.purchaseGroups = {&tanksGroup};
    for (Event event : {Event::OnItemPurchased, Event::OnCurrencyValueChanged, Event::OnPurchaseManagerInitialized,
                        Event::OnFeatureManagerInitialized, Event::OnFeatureUnlocked,
                        Event::OnFeatureUnlockProgressed}) {
      // The event is captured by value because the loop variable changes with each pass; the
      // counts are read through this when the event is raised, not when the listener is made.
      auto listener = EventListener::FromCallable([this, event](const EventParam&) {
        events.push_back(std::string(EventName(event)) + " " + std::to_string(dronesPurchased.RuntimeValue) + " " +
                         std::to_string(tanksPurchased.RuntimeValue));
      });
      EventManager::StartListening(event, listener);
      listeners.emplace_back(event, listener);
    }
    // After the log, so that a raise nested in another is logged after it.
    manager = &scene.CreateObject("Purchase Manager")
                   .AddComponent<PurchaseManager>(PurchaseManager::Definition{{&moneyList, &starList}});
  }
  ~PurchaseManagerTest() override {
    // The listeners hold this, so they are removed in the destructor body, while the members they
    // read and the scene with its event manager still exist.
    for (auto& [event, listener] : listeners) EventManager::StopListening(event, listener);
  }

  static void Item(PurchaseData& item, IntVariable& owned, CurrencyData& currency) {
    item.numberPurchased = &owned;
    item.currency = &currency;
    // No test here buys anything, so the price plays no part in the results.
    item.baseCost = 1;
  }
  // The event carries a reference to the caller's record, not a copy. A save therefore writes into
  // that object, and a record given to OnLoadGame has to stay alive until the counts are restored.
  static void Raise(Event event, SaveData& record) {
    EventManager::TriggerEvent(event, EventParam(EventValue{RecordRef(&record)}));
  }

  Scene scene;
  CurrencyData money{"Money"};
  CurrencyData stars{"Stars"};
  IntVariable dronesPurchased{"dronesPurchased"};
  IntVariable droneLimit{"dronePurchaseLimit"};
  IntVariable tanksPurchased{"tanksPurchased"};
  PurchaseData drone{"dronePurchase"};
  PurchaseData tank{"tankPurchase"};
  PurchaseGroupData unitsGroup{"unitsGroup"};
  PurchaseGroupData tanksGroup{"tanksGroup"};
  PurchaseListData moneyList{"moneyList"};
  PurchaseListData starList{"starList"};
  PurchaseManager* manager = nullptr;
  std::vector<std::string> events;
  std::vector<std::pair<Event, EventListener>> listeners;
};

TEST_F(PurchaseManagerTest, SavingMergesEveryItemsCountIntoThePurchasesSection) {
  dronesPurchased.RuntimeValue = 0;
  tanksPurchased.RuntimeValue = 3;
  // A new record has no purchases section; the save creates it and adds the items in the order of
  // the shop's lists.
  SaveData fresh;
  Raise(Event::OnSaveGame, fresh);
  ASSERT_TRUE(fresh.purchases.has_value());
  ASSERT_EQ(fresh.purchases->size(), 2u);
  EXPECT_EQ((*fresh.purchases)[0].name, "dronePurchase");
  EXPECT_EQ((*fresh.purchases)[0].numberPurchased, 0);  // items never bought are saved too
  EXPECT_EQ((*fresh.purchases)[1].name, "tankPurchase");
  EXPECT_EQ((*fresh.purchases)[1].numberPurchased, 3);
  EXPECT_EQ(manager->saveData, &fresh);

  // An older record: its entries are updated in place, an unknown item's entry is kept.
  SaveData older;
  // Entries are matched by name, not by position: the tank's goes from 1 to 3 where it stands, the
  // drone's is appended with 4, and the retired item keeps its 7.
  older.purchases = std::vector<PurchaseSaveData>{{"retiredItem", 7}, {"tankPurchase", 1}};
  dronesPurchased.RuntimeValue = 4;
  Raise(Event::OnSaveGame, older);
  // Saving again into the same record must find the entries of the first save; appending them once
  // more would give more than three.
  Raise(Event::OnSaveGame, older);
  ASSERT_EQ(older.purchases->size(), 3u);
  EXPECT_EQ((*older.purchases)[0].name, "retiredItem");
  EXPECT_EQ((*older.purchases)[0].numberPurchased, 7);
  EXPECT_EQ((*older.purchases)[1].name, "tankPurchase");
  EXPECT_EQ((*older.purchases)[1].numberPurchased, 3);
  EXPECT_EQ((*older.purchases)[2].name, "dronePurchase");
  EXPECT_EQ((*older.purchases)[2].numberPurchased, 4);
  EXPECT_TRUE(events.empty());
}

TEST_F(PurchaseManagerTest, CountsComeBackOnlyOnceTheFeaturesAreInPlaceThenTheSpawnerIsTold) {
  // The drone is sold once the Redoubt has reached level 5.
  IntVariable redoubtLevel{"redoubtLevel"};
  // Level 6 is past the required 5, so the drone's feature unlocks during the load below.
  redoubtLevel.RuntimeValue = 6;
  UnlockConditionInt levelFive{"redoubtLevel5"};
  levelFive.unlockVariable = &redoubtLevel;
  levelFive.unlockValue = 5;
  FeatureUnlockData droneFeature{"droneUnlock"};
  droneFeature.unlockCondition = &levelFive;
  drone.featureUnlockConditions = {&droneFeature};
  FeatureUnlockListData items{"unlockableItems"};
  items.unlockableFeatures = {&droneFeature};
  SceneObject& features = scene.CreateObject("Features");
  auto& loader = features.AddComponent<FeatureLoadController>(FeatureLists{.unlockableItems = &items});
  features.AddComponent<FeatureManager>(FeatureManager::Definition{{.unlockableItems = &items}, &loader});

  dronesPurchased.RuntimeValue = 4;
  tanksPurchased.RuntimeValue = 2;
  SaveData record;
  Raise(Event::OnSaveGame, record);
  // The record now reads drone 4, tank 2, noSuchItem 5, drone 11. The unknown name matches no item
  // and is skipped. The 11 is dropped whole, not cut down to the limit of 10, so the earlier 4
  // stands.
  record.purchases->push_back({"noSuchItem", 5});
  record.purchases->push_back({"dronePurchase", 11});  // beyond the limit: refused, the 4 stay
  // A new process: every count starts from its initial value.
  dronesPurchased.RuntimeValue = 0;
  tanksPurchased.RuntimeValue = 0;

  Raise(Event::OnLoadGame, record);
  // OnLoadGame alone changes no count and raises none of the logged events.
  EXPECT_EQ(dronesPurchased.RuntimeValue, 0);
  EXPECT_TRUE(events.empty());
  EventManager::TriggerEvent(Event::OnLoadGameFinished);
  // The counts still read 0 while the features unlock and report ready. They are 4 and 2 by the
  // time OnPurchaseManagerInitialized is raised, so its listeners can rely on restored counts.
  EXPECT_EQ(events, (std::vector<std::string>{"OnFeatureUnlocked 0 0", "OnFeatureManagerInitialized 0 0",
                                              "OnPurchaseManagerInitialized 4 2"}));
  EXPECT_TRUE(drone.Unlocked());
}

TEST_F(PurchaseManagerTest, ALoadWithoutAPurchasesSectionRestoresNothingAndTellsNobody) {
  dronesPurchased.RuntimeValue = 2;
  SaveData record;
  Raise(Event::OnLoadGame, record);
  // There is no feature manager in this scene, so the test raises its event itself. It is the only
  // entry in the log: with nothing to restore, OnPurchaseManagerInitialized does not follow, and
  // the count keeps its 2.
  EventManager::TriggerEvent(Event::OnFeatureManagerInitialized);
  EXPECT_EQ(dronesPurchased.RuntimeValue, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"OnFeatureManagerInitialized 2 0"}));
}

TEST_F(PurchaseManagerTest, TheFallOfTheRedoubtTakesBackMoneyItemsSilentlyAndKeepsTheOthers) {
  dronesPurchased.RuntimeValue = 5;
  tanksPurchased.RuntimeValue = 2;
  // The drone's count falls from 5 to 0 and the tank's stays at 2. No OnItemPurchased or other
  // logged event accompanies the change, so a listener to those does not learn of the reset.
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(dronesPurchased.RuntimeValue, 0);
  EXPECT_EQ(tanksPurchased.RuntimeValue, 2);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace redoubt
