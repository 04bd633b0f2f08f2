/*
 * Loads the game's own content and checks the shop in it, first as data and then in play. One test
 * walks the shop list through its groups to the items and compares what they are wired to. The
 * other binds items to a single list entry, buys through its button, then sends save, reset and
 * load over the event bus and reads the results from the items' count variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/shop/PurchaseListItemController.h"
#include "progression/shop/PurchaseManager.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// The repo's content as the game reads it, with every module's kinds.
class ShopContentTest : public ::testing::Test {
 protected:
  ShopContentTest() {
    // A load failure is recorded with its message; the fatal ASSERT macros can't be used in a
    // constructor.
    const ContentLoadResult result = content.Load(DefaultContentFolder());
    EXPECT_TRUE(result.Ok()) << result.Message();
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
  }

  PurchaseData& Item(const std::string& name) {
    auto* item = store.Find<PurchaseData>(name);
    EXPECT_NE(item, nullptr) << name;
    return *item;
  }

  GameContent content;
  // Bound to a member of content, so content has to be declared above it: members are initialised
  // in declaration order.
  ContentStore& store = content.store;
  Scene scene;
};

TEST_F(ShopContentTest, TheShopSellsTheFourSupportUnitsEachWithItsOwnCountAndLimit) {
  const auto* list = store.Find<PurchaseListData>("shopList");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FeatureUnlockData(), store.Find<FeatureUnlockData>("shopTab"));
  std::vector<std::string> templates;
  std::vector<const IntVariable*> variables;
  bool pricedInOtherCurrency = false;
  for (const PurchaseGroupData* group : list->purchaseGroups) {
    for (const PurchaseData* item : group->purchases) {
      templates.push_back(item->PurchaseTemplate());
      variables.push_back(item->NumberPurchased());
      variables.push_back(item->PurchaseLimit());
      EXPECT_EQ(item->NumberPurchased()->RuntimeValue, 0) << item->Name();
      EXPECT_GT(item->PurchaseLimit()->RuntimeValue, 0) << item->Name();
      EXPECT_GT(item->CalculateCost(0), 0) << item->Name();
      pricedInOtherCurrency = pricedInOtherCurrency || item->Currency()->Name() != "Money";
    }
  }
  std::sort(templates.begin(), templates.end());
  EXPECT_EQ(templates, (std::vector<std::string>{"Bomber", "Drone", "Harvester", "Tank"}));
  // Sorting puts equal pointers side by side, so finding no adjacent pair means that no variable
  // serves twice, not even as count and limit of the same item.
  std::sort(variables.begin(), variables.end());
  EXPECT_EQ(std::adjacent_find(variables.begin(), variables.end()), variables.end()) << "a shared count or limit";
  EXPECT_TRUE(pricedInOtherCurrency);
  EXPECT_EQ(Item("harvesterPurchase").NumberPurchased(), store.Find<IntVariable>("harvestersPurchased"));
}

TEST_F(ShopContentTest, UnitsBoughtInTheShopSurviveASaveAndOnlyMoneyUnitsAreLostWithTheRedoubt) {
  PurchaseData& drone = Item("dronePurchase");
  PurchaseData& tank = Item("tankPurchase");
  scene.CreateObject("Purchase Manager")
      .AddComponent<PurchaseManager>(
          PurchaseManager::Definition{.purchaseList = {store.Find<PurchaseListData>("shopList")}});
  SceneObject& entryObject = scene.CreateObject("Entry");
  Button& buy = entryObject.AddComponent<Button>();
  auto& entry = entryObject.AddComponent<PurchaseListItemController>(PurchaseListItemController::Definition{
      .entry = {.purchaseMultiplier = store.Find<IntVariable>("purchaseMultiplier")}, .purchaseButtoon = &buy});
  int unitsPlaced = 0;
  // Counts one per event, so buying n units has to raise OnItemPurchased n times.
  const auto spawner = EventListener::FromCallable([&](const EventParam&) { ++unitsPlaced; });
  EventManager::StartListening(Event::OnItemPurchased, spawner);

  // Ample funds in both currencies leave the purchase limit as what ends a MAX buy.
  store.Find<DoubleVariable>("moneyAmount")->RuntimeValue = 1e9;
  store.Find<DoubleVariable>("starsAmount")->RuntimeValue = 1e9;
  entry.purchaseMultiplier->RuntimeValue = PurchaseData::kMultiplierMax;
  entry.SetData(&drone);
  ASSERT_TRUE(entry.purchaseButtoon->Press());
  // The same entry and button now sell tanks: a press buys the item bound last.
  entry.SetData(&tank);
  ASSERT_TRUE(entry.purchaseButtoon->Press());
  const int drones = drone.NumberPurchased()->RuntimeValue;
  const int tanks = tank.NumberPurchased()->RuntimeValue;
  EXPECT_EQ(drones, drone.PurchaseLimit()->RuntimeValue);  // MAX stops at the limit
  EXPECT_EQ(tanks, tank.PurchaseLimit()->RuntimeValue);
  EXPECT_EQ(unitsPlaced, drones + tanks);

  // The save has to come before the reset, while the counts are still full; the load below reads
  // the same record.
  SaveData record;
  EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&record)}));
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(drone.NumberPurchased()->RuntimeValue, 0);
  EXPECT_EQ(tank.NumberPurchased()->RuntimeValue, tanks);

  // The tank count outlived the reset, so it is cleared by hand; otherwise the check after loading
  // would pass even if nothing had been restored.
  tank.SetLevel(0);
  EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&record)}));
  EventManager::TriggerEvent(Event::OnFeatureManagerInitialized);
  EXPECT_EQ(drone.NumberPurchased()->RuntimeValue, drones);
  EXPECT_EQ(tank.NumberPurchased()->RuntimeValue, tanks);
  EXPECT_EQ(unitsPlaced, drones + tanks);  // restoring places nothing on its own
  // The listener refers to the local counter and must not outlive it.
  EventManager::StopListening(Event::OnItemPurchased, spawner);
}

}  // namespace
}  // namespace redoubt
