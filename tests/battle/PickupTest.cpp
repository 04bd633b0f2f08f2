/*
 * Drops pooled loot into a small scene, collects it by direct call or through the pointer, and
 * checks what it pays, when it goes back and which events go out. Initializing a drop works out
 * its worth, so values that affect it are set before the drop. A pickup sends the item flying to
 * the coin icon, and the money is added on arrival, which is why the tests run frames between the
 * pickup and the checks. The fixture keeps the events it listens to as text in the order they
 * arrive, so a test can compare the whole list or count by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/attackers/AttackerData.h"
#include "battle/attackers/loot/LootPickupController.h"
#include "battle/attackers/loot/PickupController.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "platform/CircleArea.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {
namespace {

// A bus, money, a loot template as the loot module builds it, the coin icon and the tap
// controller with its own pointer state.
struct LootScene {
  // Components and listeners set up here hold pointers to this object and its members, so a
  // LootScene has to stay where it was built; the tests create it as a local and do not copy it.
  LootScene() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    money.value = &moneyAmount;
    item.description = "Money";
    item.value = &money;
    item.eventToTrigger = Event::OnCurrencyValueChanged;
    coinIcon.SetPosition({-3.5f, 9.0f, 0.0f});
    goldRush.RuntimeValue = 1.0f;
    pickupRadius.RuntimeValue = 1.0f;
    dragToPickUp.RuntimeValue = true;
    attacker.moneyDrop = 3.0;
    const PickupController::Definition pickup{.coinIconOnUi = &coinIcon,
                                              .currentWave = &currentWave,
                                              .currentGoldRushDropIncrease = &goldRush,
                                              .doubleResources = &doubleResources};
    // The builder keeps its own copy of the definition, because the local one ends with this
    // constructor while drops are spawned from the template later on.
    lootTemplate = &scene.CreateTemplate("Money Loot", [pickup](SceneObject& o) {
      o.SetTag("Drop");
      o.SetLayer(LootPickupController::dropLayer);
      o.AddComponent<CircleArea>(0.2f);
      o.AddComponent<PickupController>(pickup);
    });
    for (Event event : {Event::OnLootPickedUp, Event::OnLootDespawned, Event::OnStatChanged, Event::OnCurrencyValueChanged}) {
      listeners.push_back(EventListener::FromCallable([this, event](const EventParam& p) {
        std::string entry = EventName(event);
        // The number is written with six decimals, so three coins read "OnStatChanged Money
        // Collected 3.000000". Count compares beginnings, which lets a test leave the zeros out.
        if (event == Event::OnStatChanged) entry += " " + p.Get<std::string>(0) + " " + std::to_string(p.Get<double>(1));
        events.push_back(entry);
      }));
      EventManager::StartListening(event, listeners.back());
    }
    tapper = &scene.CreateObject("Loot Pickup")
                  .AddComponent<LootPickupController>(LootPickupController::Definition{
                      .powerPickupUnlocked = &powerPickup,
                      .dragToPickupUnlocked = &dragToPickUp,
                      .pickupRadius = &pickupRadius,
                      .input = &input});
  }

  PickupController& Drop(Vector3 position, Vector3 push = {}) {
    SceneObject* loot = SimplePool::Spawn(*lootTemplate, position, 0.0f);
    PickupController& pickup = *loot->GetComponent<PickupController>();
    pickup.Initialize(&item, &attacker, push);
    return pickup;
  }
  // Adding a half before the cut to int rounds to the nearest frame, so a product that lands just
  // under a whole number loses no frame: 0.05 seconds are 3 frames and 29.9 seconds are 1794.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
  void Frame() {
    scene.RunFrame(1.0f / 60.0f);
    // Going down and going up last for one frame and are cleared here. The pressed state is left
    // alone, so after a Tap the pointer stays held until a test lets go of it.
    input.pointerWentDown = false;
    input.pointerWentUp = false;
  }
  // One frame with the pointer going down at p.
  void Tap(Vector2 p) {
    input.pointerWorldPosition = p;
    input.pointerPressed = true;
    input.pointerWentDown = true;
    Frame();
  }
  int Count(const std::string& name) const {
    int n = 0;
    // Searching backwards from position 0 can match at the very start only, so this adds one for
    // an entry that begins with the name.
    for (const auto& e : events) n += e.rfind(name, 0) == 0;
    return n;
  }

  // The scene is declared ahead of the coin icon because the icon is created in it while the
  // members are being initialized.
  Scene scene;
  SceneObject& coinIcon = scene.CreateObject("Coin Icon");
  DoubleVariable moneyAmount{"moneyAmount"};
  CurrencyData money{"Money"};
  ItemData item{"moneyLoot"};
  AttackerData attacker{"grunt"};
  IntVariable currentWave{"currentWave"};
  FloatVariable goldRush{"currentGoldRushDropIncrease"};
  BoolVariable doubleResources{"doubleResources"};
  IntVariable powerPickup{"powerPickupUnlocked"};
  BoolVariable dragToPickUp{"dragToPickUpLoot"};
  FloatVariable pickupRadius{"pickupRadius"};
  Input input;
  SceneObject* lootTemplate = nullptr;
  LootPickupController* tapper = nullptr;
  std::vector<EventListener> listeners;
  std::vector<std::string> events;
};

// Rounding comes before doubling: 7.3 plus 2 is 9.3, rounded to 9 and doubled to 18, where
// doubling first would give 19. Research loot ignores the money drop and the wave, so 4 doubled is
// 8 even at wave 99.
TEST(Pickup, WorthOfMoneyAndResearchLoot) {
  const struct {
    const char* description;
    double moneyDrop;
    int researchDrop, wave;
    float goldRush;
    bool doubled, goldRushSet;
    double worth;
  } cases[] = {
      {"Money", 7.3, 1, 25, 1.0f, false, true, 9.0},   // 7.3 + 2, rounded
      {"Money", 7.3, 1, 25, 1.0f, true, true, 18.0},
      {"Money", 3.0, 1, 1, 1.5f, false, true, 4.0},    // 4.5 goes to the even neighbour
      {"Money", 5.0, 1, 1, 1.5f, false, true, 8.0},    // 7.5 likewise
      {"Money", 7.3, 1, 25, 1.0f, false, false, 9.3},  // no gold rush: no rounding
      {"Research Resource", 7.3, 4, 99, 1.0f, true, true, 8.0},
  };
  for (const auto& c : cases) {
    LootScene field;
    field.item.description = c.description;
    field.attacker.moneyDrop = c.moneyDrop;
    field.attacker.researchResourceDrop = c.researchDrop;
    field.currentWave.RuntimeValue = c.wave;
    field.goldRush.RuntimeValue = c.goldRush;
    field.doubleResources.RuntimeValue = c.doubled;
    PickupController& pickup = field.Drop({});
    // The drop has already worked out its worth with the gold rush in place, so the reference is
    // cleared and Initialize is called again to work it out without one.
    if (!c.goldRushSet) {
      pickup.currentGoldRushDropIncrease = nullptr;
      pickup.Initialize(&field.item, &field.attacker, {});
    }
    EXPECT_DOUBLE_EQ(pickup.currencyDropped, c.worth) << c.description << " " << c.moneyDrop << " " << c.goldRush;
  }
}

TEST(Pickup, ACollectedItemFliesToTheCoinIconAndPaysOnceThere) {
  LootScene field;
  PickupController& pickup = field.Drop({2.0f, -3.0f, 0.0f});
  SceneObject& loot = pickup.Object();
  pickup.PickUp();
  // No frame has run yet, so the pickup has been announced but nothing has been paid.
  EXPECT_EQ(field.events, (std::vector<std::string>{"OnLootPickedUp"}));
  field.Run(0.05);
  EXPECT_EQ(field.moneyAmount.RuntimeValue, 0.0);
  // A second tap and a second pickup call on the flying item add nothing.
  pickup.PickUpIfNotYetPickedUp();
  // The tap goes to where the item is now, on its way to the icon, and not to where it was
  // dropped.
  field.Tap(loot.Position().XY());
  pickup.PickUp();
  field.Run(1.0);
  EXPECT_EQ(field.moneyAmount.RuntimeValue, 3.0);
  EXPECT_FALSE(loot.ActiveSelf());
  EXPECT_EQ(field.Count("OnStatChanged Money Collected 3"), 1);
  EXPECT_EQ(field.Count("OnCurrencyValueChanged"), 1);
}

// Unpaused time adds up to 59.9 seconds at the first check and 60.1 at the second. If the paused
// 30 seconds counted too, the item would be gone before the first.
TEST(Pickup, AnItemLeftAloneForAMinuteOfUnpausedTimeGoesBackWithoutPaying) {
  LootScene field;
  SceneObject& loot = field.Drop({}).Object();
  field.Run(30.0);
  EventManager::TriggerEvent(Event::OnGamePaused);
  field.Run(30.0);
  EventManager::TriggerEvent(Event::OnGameResumed);
  field.Run(29.9);
  EXPECT_TRUE(loot.ActiveSelf());
  EXPECT_EQ(field.Count("OnLootDespawned"), 0);
  field.Run(0.2);
  EXPECT_FALSE(loot.ActiveSelf());
  EXPECT_EQ(field.events, (std::vector<std::string>{"OnLootDespawned"}));
  EXPECT_EQ(field.moneyAmount.RuntimeValue, 0.0);
}

TEST(Pickup, APushFadesWithinHalfASecondAlsoWhilePaused) {
  LootScene field;
  EventManager::TriggerEvent(Event::OnGamePaused);
  SceneObject& loot = field.Drop({}, {0.2f, 0.0f, 5.0f}).Object();
  field.Run(0.6);
  // The sideways push must leave the item short of the full 0.2, and the push of 5 in depth must
  // have no effect.
  const Vector3 rested = loot.Position();
  EXPECT_GT(rested.x, 0.1f);
  EXPECT_LT(rested.x, 0.2f);
  EXPECT_EQ(rested.z, 0.0f);
  field.Run(0.5);
  EXPECT_EQ(loot.Position(), rested);
}

// A collected item on its way to the coin icon stops where it is while the game is paused and
// pays once it arrives after the resume.
TEST(Pickup, AFlyingItemHangsStillWhilePausedAndPaysAfterTheResume) {
  LootScene field;
  PickupController& pickup = field.Drop({2.0f, -3.0f, 0.0f});
  SceneObject& loot = pickup.Object();
  pickup.PickUp();
  field.Run(0.05);
  EventManager::TriggerEvent(Event::OnGamePaused);
  field.Frame();
  const Vector3 stopped = loot.Position();
  EXPECT_NE(stopped, (Vector3{2.0f, -3.0f, 0.0f})) << "it had set off";
  // Three seconds are well beyond the flight time, as an unpaused item from the same spot arrives
  // within about one.
  field.Run(3.0);
  EXPECT_EQ(loot.Position(), stopped);
  EXPECT_TRUE(loot.ActiveSelf());
  EXPECT_EQ(field.moneyAmount.RuntimeValue, 0.0);
  EventManager::TriggerEvent(Event::OnGameResumed);
  field.Run(3.0);
  EXPECT_FALSE(loot.ActiveSelf());
  EXPECT_EQ(field.moneyAmount.RuntimeValue, 3.0);
}

TEST(Pickup, AnItemWithoutACurrencyWarnsAndPaysNothing) {
  LootScene field;
  // The capture has to be in place before the drop, since the first warning is logged while the
  // item is initialized.
  LogCapture log;
  field.item.value = nullptr;
  field.item.eventToTrigger = Event::None;
  PickupController& pickup = field.Drop({});
  EXPECT_TRUE(log.Contains("Setting pickup item that is not Currency is not implemented yet."));
  pickup.PickUp();
  field.Run(1.0);
  EXPECT_EQ(log.Count("Picking up item that is not Currency is not implemented yet."), 2);
  EXPECT_EQ(field.Count("OnStatChanged"), 0);
}

TEST(Pickup, ATapTakesOneOfTwoOverlappingItemsAndPowerPickupEverythingInItsRadius) {
  for (int power : {0, 1}) {
    LootScene field;
    field.powerPickup.RuntimeValue = power;
    field.dragToPickUp.RuntimeValue = false;
    // The items lie 0, 0.05, 0.8 and 2 units from the tap. The first two have the point inside
    // their 0.2 circle, and the pickup radius of 1 takes in the third as well, hence one item or
    // three.
    std::vector<PickupController*> loot = {&field.Drop({1.0f, 1.0f, 0.0f}), &field.Drop({1.05f, 1.0f, 0.0f}),
                                           &field.Drop({1.0f, 1.8f, 0.0f}), &field.Drop({1.0f, 3.0f, 0.0f})};
    field.Tap({1.0f, 1.0f});
    int picked = 0;
    for (PickupController* item : loot) picked += item->pickedUp;
    EXPECT_EQ(picked, power ? 3 : 1) << "power pickup " << power;
    EXPECT_FALSE(loot[3]->pickedUp);
  }
}

TEST(Pickup, HoldingThePointerSweepsUpLootOnlyWithDragPickupOn) {
  for (bool drag : {false, true}) {
    LootScene field;
    field.dragToPickUp.RuntimeValue = drag;
    PickupController& first = field.Drop({2.0f, 0.0f, 0.0f});
    PickupController& second = field.Drop({4.0f, 0.0f, 0.0f});
    // The press lands on empty ground. The frames after it move the held pointer without a new
    // press, so whatever is collected comes from dragging alone.
    field.Tap({0.0f, 0.0f});
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) {
      field.input.pointerWorldPosition = {x, 0.0f};
      field.Frame();
    }
    EXPECT_EQ(first.pickedUp, drag);
    EXPECT_EQ(second.pickedUp, drag);
  }
}

TEST(Pickup, ThePointerOverTheInterfaceOrReleasedCollectsNothing) {
  LootScene field;
  PickupController& loot = field.Drop({0.0f, 0.0f, 0.0f});
  field.input.pointerOverUi = true;
  field.Tap({0.0f, 0.0f});
  EXPECT_FALSE(loot.pickedUp);
  field.input.pointerOverUi = false;
  // The pointer leaves the interface and is let go in the same frame. Tap left it pressed, so that
  // has to be undone by hand.
  field.input.pointerWentUp = true;
  field.input.pointerPressed = false;
  field.Frame();
  EXPECT_FALSE(loot.pickedUp);
  EXPECT_FALSE(field.tapper->mouseButtonHeld);
}

}  // namespace
}  // namespace redoubt
