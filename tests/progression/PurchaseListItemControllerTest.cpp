/*
 * Drives one shop entry through its buy button and the event bus, and checks what its widgets show
 * and what a purchase does to the money and the count. A test sets the count, limit, money and
 * multiplier in variables that the item and the entry share, then makes the entry refresh with
 * SetData, an event or a direct call, and presses the button. Changing a variable alone does not
 * move the widgets. The fixture logs the purchase events as text with the count and money at that
 * moment, so the order of spending, announcing and counting can be read from the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseListItemController.h"

namespace redoubt {
namespace {

// The background and the price text change colour together with the button. ExpectButtonState
// checks each pair against the same flag.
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
    // The two sprites differ in name so that a test can tell which one the entry chose.
    money.activeSprite = {"Money"};
    money.inactiveSprite = {"Money Inactive"};
    item.label = "Drone";
    item.description = "Circles the Redoubt.";
    item.numberPurchased = &owned;
    item.purchaseLimit = &limit;
    item.currency = &money;
    item.baseCost = 10;
    item.costModifier.operationType = OperationType::Multiply;
    item.costModifier.valueModifier = 2.0f;

    SceneObject& root = scene.CreateObject("Drone Entry");
    entry = &root.AddComponent<PurchaseListItemController>();
    // The widgets are attached after AddComponent, so they have to be in place before a test calls
    // SetData, which writes to them.
    entry->headingText = &scene.CreateObject("Heading", &root).AddComponent<Text>();
    entry->descriptionText = &scene.CreateObject("Description", &root).AddComponent<Text>();
    entry->priceText = &scene.CreateObject("Price", &root).AddComponent<Text>();
    entry->valueChangeText = &scene.CreateObject("Change", &root).AddComponent<Text>();
    entry->purchaseButtoon = &scene.CreateObject("Buy", &root).AddComponent<Button>();
    entry->priceBackgroundImage = &scene.CreateObject("Price Background", &root).AddComponent<Image>();
    entry->currencyIcon = &scene.CreateObject("Currency Icon", &root).AddComponent<Image>();
    entry->purchaseMultiplier = &multiplier;
    entry->newIcon = &scene.CreateObject("New", &root);
    entry->newIcon->SetActive(false);
    // A counter stands in for the animation, so a test can see that a purchase plays it once and a
    // refused one does not.
    entry->listItemAnimationBehavior = [this] { ++flashes; };

    Record(Event::OnCurrencyValueChanged, "currency");
    Record(Event::OnItemPurchased, "item");
    Record(Event::OnFeatureUnlockProgressed, "progress");
  }
  // The callables append to events through this, so they leave the bus before the members are
  // destroyed.
  ~PurchaseListItemControllerTest() override {
    for (auto& [event, listener] : listeners) EventManager::StopListening(event, listener);
  }

  // The name is captured by value because the callable outlives this call. A logged line reads
  // "item 0 9770.000000": the name, then the count and the money at the time of the raise, with
  // the six decimals std::to_string gives a double.
  void Record(Event event, std::string name) {
    auto listener = EventListener::FromCallable([this, name](const EventParam&) {
      events.push_back(name + " " + std::to_string(owned.RuntimeValue) + " " +
                       std::to_string(moneyAmount.RuntimeValue));
    });
    EventManager::StartListening(event, listener);
    listeners.emplace_back(event, listener);
  }

  // Button, icon, background and price colour must agree, so a refresh that updates only some of
  // them fails here.
  void ExpectButtonState(bool interactable) {
    EXPECT_EQ(entry->purchaseButtoon->Interactable(), interactable);
    EXPECT_EQ(entry->currencyIcon->GetSprite().name, interactable ? "Money" : "Money Inactive");
    EXPECT_EQ(entry->priceBackgroundImage->GetColor(), interactable ? kActiveBackground : kInactiveBackground);
    EXPECT_EQ(entry->priceText->GetColor(), interactable ? kNormalPrice : kInsufficientFunds);
  }

  int Count(const std::string& prefix) const {
    int count = 0;
    // Searching backwards from position 0 can only match at the start, which makes this a
    // starts-with test.
    for (const std::string& e : events) count += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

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
  // Each listener is kept with its event for the destructor. A test that adds its own listener
  // appends it here to have it removed as well.
  std::vector<std::pair<Event, EventListener>> listeners;
};

TEST_F(PurchaseListItemControllerTest, ShowsLabelOwnedCountPriceAndCountOfTheNextTap) {
  owned.RuntimeValue = 2;
  moneyAmount.RuntimeValue = 1000;
  entry->SetData(&item);
  EXPECT_TRUE(entry->dataInitialized);
  EXPECT_EQ(entry->headingText->GetText(), "<b>Drone</b>\n");
  EXPECT_EQ(entry->descriptionText->GetText(), "Circles the Redoubt.\nOwned: <color=yellow>2</color>");
  EXPECT_EQ(entry->priceText->GetText(), "40");
  EXPECT_EQ(entry->valueChangeText->GetText(), "+1");
  ExpectButtonState(true);

  // The multiplier and the money move the entry at once.
  multiplier.RuntimeValue = 1;
  // The variable is set before the raise, since the entry works out the new price and count while
  // the event is handled.
  EventManager::TriggerEvent(Event::OnPurchaseMultiplierChanged, EventParam(EventValue{std::int32_t{1}}));
  EXPECT_EQ(entry->priceText->GetText(), "40.9K");  // 40 x (2^10 - 1) = 40920
  EXPECT_EQ(entry->valueChangeText->GetText(), "+10");
  ExpectButtonState(false);
  // Holding exactly the price is enough to switch the button on.
  moneyAmount.RuntimeValue = 40920;
  CurrencyData stars{"Stars"};  // any currency's change refreshes the entry
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&stars)}));
  ExpectButtonState(true);
}

TEST_F(PurchaseListItemControllerTest, BuysInEveryMultiplierStateOnlyWhenTheAmountHeldReachesThePrice) {
  struct Case {
    int state;
    double held;
    int bought;
    double left;
  };
  // 2^100 - 1 has no exact double and rounds to 2^100, so this is 10 x 2^100. The nextafter rows
  // hold the largest double below it, and even that smallest possible shortfall is refused.
  const double hundred = 10 * (std::pow(2.0, 100) - 1);  // the price of 100 drones
  // Two comparisons meet in the MAX rows. The count takes totals strictly below the money, so 70
  // gives two drones for 30 and leaves 40. Paying needs only the full price, so 10 still buys the
  // one drone MAX falls back to.
  const std::vector<Case> cases = {
      {0, 9.75, 0, 9.75},
      {0, 10, 1, 0},
      {0, 10.5, 1, 0.5},
      {1, 10229.75, 0, 10229.75},
      {1, 10230, 10, 0},
      {1, 10231, 10, 1},
      {2, std::nextafter(hundred, 0.0), 0, std::nextafter(hundred, 0.0)},
      {2, hundred, 100, 0},
      {2, hundred * 2, 100, hundred},
      // MAX: totals 10, 30, 70 for one, two, three drones.
      {3, 9.75, 0, 9.75},  // one drone that cannot be paid
      {3, 10, 1, 0},
      {3, 69.75, 2, 39.75},
      {3, 70, 2, 40},  // the comparison is strict
      {3, 70.25, 3, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " held " + std::to_string(c.held));
    // All rows share one entry and one log, so the count and the events are reset before SetData
    // refreshes the widgets.
    owned.RuntimeValue = 0;
    moneyAmount.RuntimeValue = c.held;
    multiplier.RuntimeValue = c.state;
    events.clear();
    entry->SetData(&item);
    ExpectButtonState(c.bought > 0);
    EXPECT_EQ(entry->purchaseButtoon->Press(), c.bought > 0);
    if (c.bought == 0) {
      // This goes around the disabled button, so Purchase has to check the price itself.
      entry->Purchase();  // called directly it is refused too
      EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(owned.RuntimeValue, c.bought);
    EXPECT_EQ(Count("item"), c.bought);
    // The amounts are whole numbers, quarters, halves or exact large doubles, so they can be
    // compared without a tolerance.
    EXPECT_EQ(moneyAmount.RuntimeValue, c.left);
  }
}

TEST_F(PurchaseListItemControllerTest, APurchaseSpendsThenAnnouncesEachItemThenAsksForUnlocks) {
  multiplier.RuntimeValue = 1;
  // Ten drones cost 10230, which leaves the 9770 seen in every logged line.
  moneyAmount.RuntimeValue = 20000;
  entry->SetData(&item);
  bool progressCarriedAList = true;
  auto payloadCheck =
      EventListener::FromCallable([&](const EventParam& p) { progressCarriedAList = p.HasParameters(); });
  EventManager::StartListening(Event::OnFeatureUnlockProgressed, payloadCheck);
  listeners.emplace_back(Event::OnFeatureUnlockProgressed, payloadCheck);
  ASSERT_TRUE(entry->purchaseButtoon->Press());
  EXPECT_FALSE(progressCarriedAList);  // raised without payload
  // The count in these lines shows the order: it is still 0 when the money is spent and while all
  // ten items are announced, and 10 only when unlocks are asked for.
  std::vector<std::string> expected{"currency 0 9770.000000"};
  for (int i = 0; i < 10; ++i) expected.push_back("item 0 9770.000000");
  expected.push_back("progress 10 9770.000000");
  EXPECT_EQ(events, expected);
  // One flash for the tap, not one per drone.
  EXPECT_EQ(flashes, 1);
  // Refreshed after the count rose: the next ten cost 10 x (2^20 - 2^10).
  EXPECT_EQ(entry->descriptionText->GetText(), "Circles the Redoubt.\nOwned: <color=yellow>10</color>");
  // The price is 10475520. It shows as 10.4M, so the formatter cuts the extra digits; rounding
  // would give 10.5M.
  EXPECT_EQ(entry->priceText->GetText(), "10.4M");
  ExpectButtonState(false);
}

TEST_F(PurchaseListItemControllerTest, ALimitedItemBuysWhatIsLeftThenShowsMaxWithTheButtonOff) {
  limit.RuntimeValue = 3;
  owned.RuntimeValue = 2;
  // The multiplier asks for ten, but the limit of 3 leaves one, so the price and the count shown
  // are those of a single drone.
  multiplier.RuntimeValue = 1;
  moneyAmount.RuntimeValue = 1000;
  entry->SetData(&item);
  EXPECT_EQ(entry->priceText->GetText(), "40");
  EXPECT_EQ(entry->valueChangeText->GetText(), "+1");
  ASSERT_TRUE(entry->purchaseButtoon->Press());
  EXPECT_EQ(owned.RuntimeValue, 3);
  EXPECT_EQ(moneyAmount.RuntimeValue, 960);
  EXPECT_EQ(Count("item"), 1);
  EXPECT_EQ(entry->priceText->GetText(), "-");
  EXPECT_EQ(entry->valueChangeText->GetText(), "MAX");
  // The 960 left would pay for more, so here it is the limit that turns the button off.
  ExpectButtonState(false);
  EXPECT_FALSE(entry->purchaseButtoon->Press());
}

TEST_F(PurchaseListItemControllerTest, ALimitLoweredBelowTheCountLeavesNothingToBuy) {
  // A limit raised by a money upgrade falls back when the Redoubt falls, while an item priced in
  // another currency keeps its count.
  limit.RuntimeValue = 2;
  // The count is 2 above the limit. That has to be read as nothing left, not as -2 items with a
  // price of their own.
  owned.RuntimeValue = 4;
  moneyAmount.RuntimeValue = 1000;
  entry->SetData(&item);
  EXPECT_EQ(entry->priceText->GetText(), "-");
  EXPECT_EQ(entry->valueChangeText->GetText(), "MAX");
  ExpectButtonState(false);
  // A direct call must not change the money either: no charge, no refund and no event.
  entry->Purchase();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(flashes, 0);
  EXPECT_EQ(moneyAmount.RuntimeValue, 1000);
}

TEST_F(PurchaseListItemControllerTest, MaxWithARoundedPriceJustOutOfReachLeavesTheButtonOff) {
  item.baseCost = 5;
  // Prices are now 5 and 6.5. Their total of 11.5 is below 11.7, so MAX counts two, but the price
  // rounds to 12, which is more than is held. The entry keeps showing two and does not drop to the
  // one it could pay.
  item.costModifier.operationType = OperationType::Add;
  item.costModifier.valueModifier = 1.5f;
  multiplier.RuntimeValue = 3;
  moneyAmount.RuntimeValue = 11.7;
  entry->SetData(&item);
  EXPECT_EQ(entry->priceText->GetText(), "12");
  EXPECT_EQ(entry->valueChangeText->GetText(), "+2");
  ExpectButtonState(false);
}

TEST_F(PurchaseListItemControllerTest, AHiddenEntryHearsNothingAndCatchesUpWhenShownAgain) {
  entry->SetData(&item);
  ExpectButtonState(false);
  entry->Object().SetActive(false);
  // The money now covers one drone, but the inactive entry misses the raise below and its button
  // stays off. Showing it again refreshes it without another event.
  moneyAmount.RuntimeValue = 10;
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&money)}));
  EXPECT_FALSE(entry->purchaseButtoon->Interactable());
  entry->Object().SetActive(true);
  ExpectButtonState(true);
  ASSERT_TRUE(entry->purchaseButtoon->Press());
  EXPECT_EQ(owned.RuntimeValue, 1);  // one handler on the button, however often it was shown
}

TEST_F(PurchaseListItemControllerTest, ACountThatCannotGrowByTheTapTakesNoMoney) {
  item.costModifier.valueModifier = 0.0f;  // every item costs 10
  // Five below the largest 32-bit int, so ten more would overflow. The money is exactly the price
  // of ten, which leaves the count as the only reason to refuse.
  owned.RuntimeValue = 2'147'483'642;
  moneyAmount.RuntimeValue = 100;
  multiplier.RuntimeValue = 1;
  entry->SetData(&item);
  ExpectButtonState(false);
  EXPECT_FALSE(entry->purchaseButtoon->Press());
  entry->Purchase();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(flashes, 0);
  EXPECT_EQ(moneyAmount.RuntimeValue, 100);
  EXPECT_EQ(owned.RuntimeValue, 2'147'483'642);

  // One at a time still fits, up to the largest count.
  multiplier.RuntimeValue = 0;
  // Nothing was raised for the new multiplier, so the entry is refreshed by hand.
  entry->UpdateListItemDescription();
  ExpectButtonState(true);
  ASSERT_TRUE(entry->purchaseButtoon->Press());
  EXPECT_EQ(owned.RuntimeValue, 2'147'483'643);
  EXPECT_EQ(moneyAmount.RuntimeValue, 90);
}

TEST_F(PurchaseListItemControllerTest, APricePastTheLargestDoubleIsNeverBought) {
  owned.RuntimeValue = 1100;  // 10 × 2^1100 is beyond any double
  // The price overflows to infinity too, and infinity >= infinity is true, so comparing the
  // amounts alone would let the purchase through.
  moneyAmount.RuntimeValue = std::numeric_limits<double>::infinity();
  entry->SetData(&item);
  EXPECT_EQ(entry->priceText->GetText(), "INF");
  ExpectButtonState(false);
  entry->Purchase();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(owned.RuntimeValue, 1100);
  // Had the price been subtracted, infinity minus infinity would have left NaN here.
  EXPECT_EQ(moneyAmount.RuntimeValue, std::numeric_limits<double>::infinity());
}

TEST_F(PurchaseListItemControllerTest, ShowNewFeatureUnlockIconShowsTheMarker) {
  // The fixture hides the marker first, and showing it needs no item set.
  entry->ShowNewFeatureUnlockIcon();
  EXPECT_TRUE(entry->newIcon->ActiveSelf());
}

}  // namespace
}  // namespace redoubt
