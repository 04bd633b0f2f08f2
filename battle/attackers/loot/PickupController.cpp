/*
 * Carries one dropped item from the drop to the payout. Initialize works out what it is worth and
 * starts the slide, PickUp announces it and starts the flight, and Finish pays the amount and
 * gives the object back to the pool. OnEnabled starts the lifetime countdown, so that runs from
 * the moment the item leaves the pool. The worth is fixed in currencyDropped at the drop, so a
 * later wave or a bonus that ends does not change it. Because the object is reused, OnEnabled and
 * Initialize between them clear what its last use left behind.
 */
#include "battle/attackers/loot/PickupController.h"

#include <cmath>
#include <string>

#include "battle/attackers/AttackerData.h"
#include "battle/combat/SoundData.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/NumberFormatter.h"
#include "core/SimplePool.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {

namespace {

constexpr const char* kNotCurrencyPickup = "Picking up item that is not Currency is not implemented yet.";

}  // namespace

PickupController::PickupController(const Definition& definition)
    : coinIconOnUi(definition.coinIconOnUi),
      currentWave(definition.currentWave),
      currentGoldRushDropIncrease(definition.currentGoldRushDropIncrease),
      doubleResources(definition.doubleResources),
      moveSpeed(definition.moveSpeed) {}

void PickupController::OnCreated() {
  // The payloads are built once per object and refilled for each event. Slots 0 and 1 of the stat
  // payload are placeholders that Finish overwrites; slot 2, the Add operation, stays as it is.
  floatingTextEventParam = FloatingTextPayload::Make(&Object());
  statChangedEventParam = EventParam(std::vector<EventValue>{std::string("Money Collected"), 0.0, StatOperation::Add});
  lootEventParam = EventParam(EventValue(&Object()));
  subscriptions.Listen<&PickupController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&PickupController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
}

void PickupController::OnEnabled() {
  subscriptions.StartListening();
  // While disabled the item hears no bus events, so a pause flag left from its last use could be
  // stale and would freeze the countdown.
  gamePaused = false;
  pickedUp = false;
  ForgetHarvesters();
  autoDespawn = StartRoutine(AutoDespawn());
}

void PickupController::OnDisabled() {
  subscriptions.StopListening();
  ForgetHarvesters();
}

void PickupController::ForgetHarvesters() {
  targetedBy = nullptr;
  bannedForPickup = false;
}

void PickupController::OnGamePaused(const EventParam&) { gamePaused = true; }

void PickupController::OnGameResumed(const EventParam&) { gamePaused = false; }

void PickupController::Initialize(ItemData* droppedItemData, const AttackerData* attacker, Vector3 slideForce) {
  itemData = droppedItemData;
  gamePaused = false;
  bannedForPickup = false;
  currencyDropped = 0.0;
  if (itemData) itemImageView = itemData->sprite;
  // An item without a currency keeps a worth of 0 and gets no slide, but its countdown is already
  // running and it can still be picked up.
  if (!itemData || !itemData->value) {
    Log::Warning("Setting pickup item that is not Currency is not implemented yet.");
    return;
  }
  double worth = 0.0;
  if (itemData->description == "Money") {
    // The wave bonus is an integer division: waves 1 to 9 add nothing and wave 37 adds 3.
    worth = (attacker ? attacker->MoneyDrop() : 0.0) + static_cast<double>((currentWave ? currentWave->RuntimeValue : 0) / 10);
  } else {
    worth = attacker ? static_cast<double>(attacker->ResearchResourceDrop()) : 0.0;
  }
  if (currentGoldRushDropIncrease) {
    // Halves go to the even neighbour (the default rounding mode).
    worth = std::nearbyint(worth * static_cast<double>(currentGoldRushDropIncrease->RuntimeValue));
  }
  // Doubling comes after the rounding, so the result stays whole: a worth of 3 at a factor of 1.5
  // is 4.5, rounds to 4 and pays 8, not 9.
  if (doubleResources && doubleResources->RuntimeValue) worth *= 2.0;
  currencyDropped = worth;
  // Two slides running together would both move the item.
  if (slide.IsValid()) StopRoutine(slide);
  slide = StartRoutine(Slide(slideForce));
}

// Each frame multiplies the remaining push by a speed that itself shrinks with time, so the item
// brakes quickly. A push of length 1 at 0.02 s a frame moves it 0.5, then 0.5 * 0.48 = 0.24, and
// so on until the push is no longer than 0.01 or the speed reaches zero.
TimedRoutine PickupController::Slide(Vector3 force) {
  force.z = 0.0f;
  currentSlideSpeed = startingSlideSpeed;
  while (true) {
    if (!(force.Length() > 0.01f)) {
      co_await WaitFrame{};
      co_return;
    }
    force = force * currentSlideSpeed;
    currentSlideSpeed -= GetTime().deltaTime;
    if (!(currentSlideSpeed > 0.0f)) co_return;
    Object().SetPosition(Object().Position() + force);
    co_await WaitFrame{};
  }
}

// Only unpaused frames use up the budget, so a paused game does not shorten the time left to
// collect the item.
TimedRoutine PickupController::AutoDespawn() {
  float budget = lifetime;
  while (budget > 0.0f) {
    co_await WaitFrame{};
    if (!gamePaused) budget -= GetTime().deltaTime;
  }
  EventManager::TriggerEvent(Event::OnLootDespawned, lootEventParam);
  SimplePool::Despawn(Object());
}

void PickupController::PickUpIfNotYetPickedUp() {
  if (!pickedUp) PickUp();
}

void PickupController::PickUp() {
  // Set before the event goes out, so a listener that calls PickUpIfNotYetPickedUp in response
  // does nothing.
  pickedUp = true;
  ForgetHarvesters();
  EventManager::TriggerEvent(Event::OnLootPickedUp, lootEventParam);
  CurrencyData* currency = itemData ? itemData->value : nullptr;
  if (currency) {
    // The text shows the amount at the tap, while the currency itself grows only when Finish runs
    // at the end of the flight.
    FloatingTextPayload::Text::Write(floatingTextEventParam,
                                     "+" + NumberFormatter::FormatBigNumber(currencyDropped, true));
    FloatingTextPayload::Tint::Write(floatingTextEventParam, Color::White());
    FloatingTextPayload::Icon::Write(floatingTextEventParam, &currency->FloatingTextIconSprite());
    FloatingTextPayload::Kind::Write(floatingTextEventParam, FloatingTextType::Pickup);
    FloatingTextPayload::Delay::Write(floatingTextEventParam, 0.1f);
    EventManager::TriggerEvent(Event::OnFloatingTextDispatched, floatingTextEventParam);
  } else {
    Log::Warning(kNotCurrencyPickup);
  }
  if (itemData && itemData->pickupSoundData) itemData->pickupSoundData->Play();
  // A slide still running would push the item off its flight path.
  if (slide.IsValid()) StopRoutine(slide);
  // A second pickup call restarts the one flight instead of adding another, so the item can
  // never pay twice.
  if (flight.IsValid()) StopRoutine(flight);
  flight = StartRoutine(FlyToCoinIcon());
}

Vector3 PickupController::CoinIconTarget() const {
  // Without an icon the item is its own target, so the flight arrives at its first check and pays
  // on the spot.
  if (!coinIconOnUi) return Object().Position();
  const Vector3 icon = coinIconOnUi->Position();
  return {icon.x, icon.y, 0.0f};
}

TimedRoutine PickupController::FlyToCoinIcon() {
  Vector3 target = CoinIconTarget();
  while (true) {
    const Vector3 position = Object().Position();
    if (Distance(position.XY(), target.XY()) <= arrivalDistance) {
      Finish();
      co_await WaitFrame{};
      co_return;
    }
    while (gamePaused) co_await WaitFrame{};
    // Read again every frame, and after any pause, so the flight follows an icon that moves.
    target = CoinIconTarget();
    const Vector3 here = Object().Position();
    const Vector2 offset = target.XY() - here.XY();
    const float distance = offset.Length();
    const float step = moveSpeed * GetTime().deltaTime;
    // Landing exactly on the target when the step would reach it prevents overshooting and
    // circling back. It also keeps the division below away from a zero distance. At speed 50 and
    // 0.02 s a frame the step is 1 unit.
    if (distance <= step) {
      Object().SetPosition({target.x, target.y, here.z});
    } else {
      const Vector2 moved = here.XY() + offset * (step / distance);
      Object().SetPosition({moved.x, moved.y, here.z});
    }
    co_await WaitFrame{};
  }
}

void PickupController::Finish() {
  CurrencyData* currency = itemData ? itemData->value : nullptr;
  if (currency) {
    // Paid before the events below, so their listeners already see the new balance.
    if (currency->Value()) currency->Value()->RuntimeValue += currencyDropped;
    const char* stat = nullptr;
    // The description picks the statistic: exactly "Money", or anything containing "Resource". Any
    // other currency is paid without being counted.
    if (itemData->description == "Money") {
      stat = "Money Collected";
    } else if (itemData->description.find("Resource") != std::string::npos) {
      stat = "Research Resources Collected";
    }
    if (stat) {
      statChangedEventParam.Set(0, std::string(stat));
      statChangedEventParam.Set(1, currencyDropped);
      EventManager::TriggerEvent(Event::OnStatChanged, statChangedEventParam);
    }
  } else {
    Log::Warning(kNotCurrencyPickup);
  }
  if (itemData && itemData->eventToTrigger != Event::None) {
    // The event carries the currency asset, which is null for an item that has none, so listeners
    // have to allow for that.
    EventManager::TriggerEvent(itemData->eventToTrigger, EventParam(EventValue(static_cast<DataAsset*>(currency))));
  }
  pickedUp = false;
  SimplePool::Despawn(Object());
}

}  // namespace redoubt
