/*
 * Each fixture builds a whole entry in its constructor: an event manager, a currency whose amount
 * is a variable of the fixture, the data asset with its price rule, and a controller wired to its
 * widgets. A test sets amounts and counts in those variables, calls Show to hand the asset to the
 * controller, then taps or presses the button and reads back texts, colours, counts and events.
 * Listeners started in the constructor are stopped in the destructor, whose body runs while the
 * scene and all other members still exist. The two fixtures must keep the same names for the
 * shared operations, since the typed tests compile against both.
 */
#pragma once
// The two kinds of priced list entry with all their widgets: an upgrade entry and a shop entry,
// each showing an item priced in money at 10, 20, 40 ... Both offer the same few operations
// (Show, Buy, Tap, Count ...) for the behaviours they share, which ListEntryTest runs on each.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseListItemController.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeListItemController.h"

namespace redoubt::testing {

// Fields of StatModifier not named here keep their defaults.
inline StatModifier Modifier(OperationType op, ModifierType type, float value) {
  StatModifier m;
  m.operationType = op;
  m.modifierType = type;
  m.valueModifier = value;
  return m;
}

// One entry with all its widgets, showing a money upgrade whose levels cost 10, 20, 40 ...
class UpgradeListItemTest : public ::testing::Test {
 protected:
  UpgradeListItemTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // The currency reads its amount through this pointer, so a test pays the player by writing
    // moneyAmount.RuntimeValue.
    money.value = &moneyAmount;
    money.activeSprite = {"Money"};
    money.inactiveSprite = {"Money Inactive"};
    upgrade.label = "Critical Chance";
    upgrade.description = "Chance of a critical hit.";
    upgrade.currency = &money;
    upgrade.baseCost = 10;
    // The price is multiplied by 2 for each level held: 10 at level 0, 20 at level 1, 40 at level
    // 2.
    upgrade.costModifier = Modifier(OperationType::Multiply, ModifierType::Constant, 2.0f);
    chance.InitialValue = chance.RuntimeValue = 1.5f;
    upgrade.upgrades.emplace_back();
    upgrade.upgrades[0].name = "Chance";
    upgrade.upgrades[0].upgradableValue = &chance;
    upgrade.upgrades[0].upgradeModifier = Modifier(OperationType::Add, ModifierType::Percentage, 5.0f);
    upgrade.upgrades[0].unitOfMeasure = "%";

    SceneObject& entryObject = scene.CreateObject("Upgrade Entry");
    entry = &entryObject.AddComponent<UpgradeListItemController>();
    // The heading sits on the entry's own object, while the other widgets get child objects.
    entry->headingText = &entryObject.AddComponent<Text>();
    entry->descriptionText = &scene.CreateObject("Description", &entryObject).AddComponent<Text>();
    entry->priceText = &scene.CreateObject("Price", &entryObject).AddComponent<Text>();
    entry->valueChangeText = &scene.CreateObject("Change", &entryObject).AddComponent<Text>();
    entry->upgradeButton = &scene.CreateObject("Buy", &entryObject).AddComponent<Button>();
    entry->priceBackgroundImage = &scene.CreateObject("Price Background", &entryObject).AddComponent<Image>();
    entry->currencyIcon = &scene.CreateObject("Currency Icon", &entryObject).AddComponent<Image>();
    entry->purchaseMultiplier = &multiplier;
    // Counts how often the entry runs its animation, so that a refused tap can be checked to leave
    // it at 0.
    entry->listItemAnimationBehavior = [this] { ++flashes; };
    EventManager::StartListening(Event::OnCurrencyValueChanged, countAnnouncements);
  }
  ~UpgradeListItemTest() override { EventManager::StopListening(Event::OnCurrencyValueChanged, countAnnouncements); }

  // Checks the button, icon, background and price colour together, because the entry has to switch
  // all four at once. The colours are compared with the entry's own fields, so this checks which
  // colour is used and not its value.
  void ExpectButtonEnabled(bool enabled) {
    EXPECT_EQ(entry->upgradeButton->Interactable(), enabled);
    EXPECT_EQ(entry->currencyIcon->GetSprite().name, enabled ? "Money" : "Money Inactive");
    EXPECT_EQ(entry->priceBackgroundImage->GetColor(),
              enabled ? entry->activePriceBackgroundColor : entry->inactivePriceBackgroundColor);
    EXPECT_EQ(entry->priceText->GetColor(), enabled ? entry->normalPriceColor : entry->insufficientFundsColor);
  }

  // What the shared entry tests of ListEntryTest use, named alike for both kinds of entry.
  void Show() { entry->SetData(&upgrade); }
  Button& Buy() { return *entry->upgradeButton; }
  // Calls the controller directly instead of pressing the button, so a test can check that the
  // purchase itself is refused even when the button is already disabled.
  void Tap() { entry->Upgrade(); }
  int Count() const { return upgrade.Level; }
  // Writes the level straight into the asset; the shared tests do this before Show, so that the
  // entry reads the new level.
  void SetCount(int levels) { upgrade.Level = levels; }
  void SetMaximum(int levels) { upgrade.maxUpgradeLevel = levels; }
  void ExpectButton(bool enabled) { ExpectButtonEnabled(enabled); }
  int Announcements() const { return currencyAnnouncements; }
  // This is the first such level: doubles end just below 2^1024, and 10 × 2^1020 is 1.25 × 2^1023,
  // which still fits, while one more doubling gives 1.25 × 2^1024.
  static constexpr int countOfAnInfinitePrice = 1021;  // 10 × 2^1021 is past the largest double

  Scene scene;
  int currencyAnnouncements = 0;
  // Kept as a member because the destructor has to pass the same listener to StopListening that
  // the constructor passed to StartListening.
  EventListener countAnnouncements =
      EventListener::FromCallable([this](const EventParam&) { ++currencyAnnouncements; });
  DoubleVariable moneyAmount{"moneyAmount"};
  CurrencyData money{"Money"};
  IntVariable multiplier{"purchaseMultiplier"};
  FloatVariable chance{"chance"};
  UpgradeData upgrade{"chanceUpgrade"};
  UpgradeListItemController* entry = nullptr;
  int flashes = 0;
};

// The colours a shop entry is expected to show, written out here and not read from the controller,
// so a changed default there makes ExpectButtonState fail.
constexpr Color kActiveBackground{0.1098039f, 0.1254902f, 0.254902f, 1.0f};
constexpr Color kInactiveBackground{0.2470588f, 0.2980392f, 0.3176471f, 1.0f};
constexpr Color kNormalPrice{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInsufficientFunds{1.0f, 0.2112674f, 0.2112674f, 1.0f};

// A shop entry with all its widgets showing a drone priced in money (10, 20, 40 ... per drone
// owned), and a log of what the bus carried.
class PurchaseListItemControllerTest : public ::testing::Test {
 protected:
  PurchaseListItemControllerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    money.value = &moneyAmount;
    money.activeSprite = {"Money"};
    money.inactiveSprite = {"Money Inactive"};
    item.label = "Drone";
    item.description = "Circles the Redoubt.";
    // The number owned and the limit live in variables outside the asset, so SetCount and
    // SetMaximum write to these and not to the item.
    item.numberPurchased = &owned;
    item.purchaseLimit = &limit;
    item.currency = &money;
    item.baseCost = 10;
    item.costModifier.operationType = OperationType::Multiply;
    item.costModifier.valueModifier = 2.0f;

    SceneObject& root = scene.CreateObject("Drone Entry");
    entry = &root.AddComponent<PurchaseListItemController>();
    entry->headingText = &scene.CreateObject("Heading", &root).AddComponent<Text>();
    entry->descriptionText = &scene.CreateObject("Description", &root).AddComponent<Text>();
    entry->priceText = &scene.CreateObject("Price", &root).AddComponent<Text>();
    entry->valueChangeText = &scene.CreateObject("Change", &root).AddComponent<Text>();
    entry->purchaseButtoon = &scene.CreateObject("Buy", &root).AddComponent<Button>();
    entry->priceBackgroundImage = &scene.CreateObject("Price Background", &root).AddComponent<Image>();
    entry->currencyIcon = &scene.CreateObject("Currency Icon", &root).AddComponent<Image>();
    entry->purchaseMultiplier = &multiplier;
    entry->newIcon = &scene.CreateObject("New", &root);
    // Starts hidden, so an active icon later means that something switched it on.
    entry->newIcon->SetActive(false);
    entry->listItemAnimationBehavior = [this] { ++flashes; };

    // The second argument becomes the first word of each log line, which Count(prefix) looks for.
    Record(Event::OnCurrencyValueChanged, "currency");
    Record(Event::OnItemPurchased, "item");
    Record(Event::OnFeatureUnlockProgressed, "progress");
  }
  ~PurchaseListItemControllerTest() override {
    for (auto& [event, listener] : listeners) EventManager::StopListening(event, listener);
  }

  // Logs the event's name with the number owned and the money at the moment the event arrives,
  // which lets a test see whether both were already updated. With one drone owned and no money
  // left, a currency event gives "currency 1 0.000000". The lambda copies the name, as the
  // parameter is gone by the time an event comes.
  void Record(Event event, std::string name) {
    auto listener = EventListener::FromCallable([this, name](const EventParam&) {
      events.push_back(name + " " + std::to_string(owned.RuntimeValue) + " " +
                       std::to_string(moneyAmount.RuntimeValue));
    });
    EventManager::StartListening(event, listener);
    // The destructor goes through this list, so a listener started without being added here would
    // stay registered after the fixture is gone.
    listeners.emplace_back(event, listener);
  }

  void ExpectButtonState(bool interactable) {
    EXPECT_EQ(entry->purchaseButtoon->Interactable(), interactable);
    EXPECT_EQ(entry->currencyIcon->GetSprite().name, interactable ? "Money" : "Money Inactive");
    EXPECT_EQ(entry->priceBackgroundImage->GetColor(), interactable ? kActiveBackground : kInactiveBackground);
    EXPECT_EQ(entry->priceText->GetColor(), interactable ? kNormalPrice : kInsufficientFunds);
  }

  // Counts log lines that begin with the prefix: searching backwards from position 0 can match
  // only at the start. Don't confuse it with Count() without arguments, which gives the drones
  // owned.
  int Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& e : events) count += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

  // What the shared entry tests of ListEntryTest use, named alike for both kinds of entry.
  void Show() { entry->SetData(&item); }
  Button& Buy() { return *entry->purchaseButtoon; }
  void Tap() { entry->Purchase(); }
  int Count() const { return owned.RuntimeValue; }
  void SetCount(int items) { owned.RuntimeValue = items; }
  void SetMaximum(int items) { limit.RuntimeValue = items; }
  void ExpectButton(bool interactable) { ExpectButtonState(interactable); }
  // Counts logged events of all three kinds, whereas the upgrade fixture counts currency events
  // alone. The shared tests compare it with 0, where the difference doesn't matter.
  int Announcements() const { return static_cast<int>(events.size()); }
  // Here the factor 2^1100 is already past the largest double before the base cost comes in.
  static constexpr int countOfAnInfinitePrice = 1100;  // 10 × 2^1100 is past the largest double

  Scene scene;
  DoubleVariable moneyAmount{"moneyAmount"};
  CurrencyData money{"Money"};
  IntVariable owned{"dronesPurchased"};
  IntVariable limit{"dronePurchaseLimit"};
  IntVariable multiplier{"purchaseMultiplier"};
  PurchaseData item{"dronePurchase"};
  PurchaseListItemController* entry = nullptr;
  int flashes = 0;
  std::vector<std::string> events;
  std::vector<std::pair<Event, EventListener>> listeners;
};

}  // namespace redoubt::testing
