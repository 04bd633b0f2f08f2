// The program's own player in the shop: it buys every support unit it can pay for, with money or
// with stars, once a second and before the upgrade; it saves its money for a unit that costs at
// most four times the cheapest upgrade, and leaves alone a unit at its limit or behind a closed tab.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeGroupData.h"
#include "progression/upgrades/UpgradeListData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// An item of the shop at a fixed price (the modifier adds nothing), with its own count and limit.
struct ShopItem {
  ShopItem(const std::string& name, CurrencyData& currency, int cost, int limit)
      : owned(name + "Owned"), maximum(name + "Limit"), item(name) {
    maximum.RuntimeValue = limit;
    item.label = name;
    item.currency = &currency;
    item.baseCost = cost;
    item.numberPurchased = &owned;
    item.purchaseLimit = &maximum;
    item.costModifier.operationType = OperationType::Add;
    item.costModifier.modifierType = ModifierType::Constant;
    item.costModifier.valueModifier = 0.0f;
  }
  IntVariable owned;
  IntVariable maximum;
  PurchaseData item;
};

class ScriptedPlayerUnits : public ::testing::Test {
 protected:
  testing::EngineStateReset engineState;
  ScriptedPlayerUnits() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    money.value = &moneyHeld;
    stars.value = &starsHeld;
    shopTab.unlocked = true;
    shopList.featureUnlockData = &shopTab;
    shopList.purchaseGroups = {&units};
    units.purchases = {&drone.item, &tank.item};
    upgrade.label = "Damage";
    upgrade.currency = &money;
    upgrade.baseCost = 100;
    upgrades.upgrades = {&upgrade};
    upgradeList.upgradeGroups = {&upgrades};
  }

  ScriptedPlayer& AddPlayer() {
    ScriptedPlayer::Definition definition;
    definition.input = &input;
    definition.money = &money;
    definition.upgradeLists = {&upgradeList};
    definition.purchaseLists = {&shopList};
    return scene.CreateObject("Scripted Player").AddComponent<ScriptedPlayer>(definition);
  }

  Scene scene;
  Input input;
  DoubleVariable moneyHeld{"moneyAmount"};
  CurrencyData money{"Money"};
  DoubleVariable starsHeld{"starsAmount"};
  CurrencyData stars{"Stars"};
  FeatureUnlockData shopTab{"shopTab"};
  ShopItem drone{"Drone", money, 300, 10};
  ShopItem tank{"Tank", stars, 20, 3};
  PurchaseGroupData units{"units"};
  PurchaseListData shopList{"shopList"};
  UpgradeData upgrade{"damageUpgrade"};
  UpgradeGroupData upgrades{"turret"};
  UpgradeListData upgradeList{"upgrades"};
};

// The drone costs 300 money, the tank 20 stars, the one upgrade 100 money.
TEST_F(ScriptedPlayerUnits, BuysWhatItCanPayForAndSavesForAUnitWithinReach) {
  struct Case {
    const char* what;
    double money;
    double stars;
    int dronesOwned;  // of a limit of 2
    int upgradeCost;
    bool tabOpen;
    int dronesBought;
    int tanksBought;
    bool saving;
  };
  for (const Case& c : {
           Case{"both paid for, and the next drone saved for", 350.0, 25.0, 0, 100, true, 1, 1, true},
           Case{"the last drone paid for", 350.0, 0.0, 1, 100, true, 1, 0, false},
           Case{"stars only: the drone is saved for", 250.0, 45.0, 0, 100, true, 0, 1, true},
           Case{"a drone over four upgrades is not saved for", 250.0, 0.0, 0, 74, true, 0, 0, false},
           Case{"exactly four upgrades is saved for", 250.0, 0.0, 0, 75, true, 0, 0, true},
           Case{"the drones at their limit", 350.0, 0.0, 2, 100, true, 0, 0, false},
           Case{"the shop closed", 350.0, 25.0, 0, 100, false, 0, 0, false},
       }) {
    SCOPED_TRACE(c.what);
    moneyHeld.RuntimeValue = c.money;
    starsHeld.RuntimeValue = c.stars;
    drone.owned.RuntimeValue = c.dronesOwned;
    tank.owned.RuntimeValue = 0;
    drone.maximum.RuntimeValue = 2;
    upgrade.baseCost = c.upgradeCost;
    shopTab.unlocked = c.tabOpen;
    ScriptedPlayer& player = AddPlayer();
    EXPECT_EQ(player.BuyUnits(), c.dronesBought + c.tanksBought);
    EXPECT_EQ(drone.owned.RuntimeValue, c.dronesOwned + c.dronesBought);
    EXPECT_EQ(tank.owned.RuntimeValue, c.tanksBought);
    EXPECT_EQ(moneyHeld.RuntimeValue, c.money - 300.0 * c.dronesBought);
    EXPECT_EQ(starsHeld.RuntimeValue, c.stars - 20.0 * c.tanksBought) << "one tank a press, even with stars for two";
    EXPECT_EQ(player.SavingForAUnit(), c.saving);
    scene.Destroy(player.Object());
    scene.RunFrame(1.0f / 60.0f);
  }
}

// Once a second: the units first, then the upgrade unless the money is held back for a unit.
TEST_F(ScriptedPlayerUnits, WhileSavingForAUnitNoUpgradeIsBoughtAndOnceItIsPaidTheUpgradesGoOn) {
  moneyHeld.RuntimeValue = 250.0;
  ScriptedPlayer& player = AddPlayer();
  for (int i = 0; i < 60; ++i) scene.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(upgrade.Level, 0) << "the 250 are kept for the drone";
  EXPECT_EQ(moneyHeld.RuntimeValue, 250.0);

  moneyHeld.RuntimeValue = 450.0;
  drone.maximum.RuntimeValue = 1;
  for (int i = 0; i < 60; ++i) scene.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(drone.owned.RuntimeValue, 1);
  EXPECT_EQ(upgrade.Level, 1) << "the drone at its limit, the rest goes to the upgrade";
  EXPECT_EQ(moneyHeld.RuntimeValue, 450.0 - 300.0 - 100.0);
  EXPECT_EQ(player.UnitsBought(), 1);
  EXPECT_EQ(player.UnitsOwned(), 1);
}

}  // namespace
}  // namespace redoubt
