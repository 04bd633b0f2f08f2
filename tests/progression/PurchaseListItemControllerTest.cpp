/*
 * Checks what a shop entry displays for an item and what a tap on its button buys, spends and
 * announces. The fixture supplies the entry with its widgets, the item, and the variables for
 * owned count, limit, money and multiplier. A test writes those variables directly, then has the
 * entry recompute through SetData, an event or UpdateListItemDescription before it looks at the
 * widgets. Press runs the purchase, and the outcome is read back from the variables, the widget
 * texts and the fixture's event log.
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
#include "tests/progression/ListEntryFixtures.h"

namespace redoubt {
namespace {

using testing::PurchaseListItemControllerTest;

TEST_F(PurchaseListItemControllerTest, ShowsLabelOwnedCountPriceAndCountOfTheNextTap) {
  // The first drone costs 10 and the price doubles with each one owned, so with 2 owned the next
  // costs 10 x 2^2 = 40.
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
  EventManager::TriggerEvent(Event::OnPurchaseMultiplierChanged, EventParam(EventValue{std::int32_t{1}}));
  EXPECT_EQ(entry->priceText->GetText(), "40.9K");  // 40 x (2^10 - 1) = 40920
  EXPECT_EQ(entry->valueChangeText->GetText(), "+10");
  ExpectButtonState(false);
  moneyAmount.RuntimeValue = 40920;
  CurrencyData stars{"Stars"};  // any currency's change refreshes the entry
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(&stars)}));
  ExpectButtonState(true);
}

TEST_F(PurchaseListItemControllerTest, BuysInEveryMultiplierStateOnlyWhenTheAmountHeldReachesThePrice) {
  struct Case {
    // State 0 asks for one item, 1 for ten, 2 for a hundred and 3 (MAX) for as many as the money
    // allows.
    int state;
    double held;
    int bought;
    double left;
  };
  // In a double, 2^100 - 1 rounds to 2^100, so this is 10 x 2^100 without further error and the
  // remainders below can be compared with plain equality.
  const double hundred = 10 * (std::pow(2.0, 100) - 1);  // the price of 100 drones
  // MAX counts items while their total is strictly below the amount held, but counts at least one;
  // the button then needs the amount held to reach the price. Holding 70, the total for three is
  // not below 70, so two are bought for 30 and 40 stay. Holding 10, the count is raised from zero
  // to one, whose price is met exactly.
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
    owned.RuntimeValue = 0;
    moneyAmount.RuntimeValue = c.held;
    multiplier.RuntimeValue = c.state;
    // The log runs on through the cases, so it is emptied before the refusal check and the item
    // count below.
    events.clear();
    entry->SetData(&item);
    ExpectButtonState(c.bought > 0);
    EXPECT_EQ(entry->purchaseButtoon->Press(), c.bought > 0);
    if (c.bought == 0) {
      entry->Purchase();  // called directly it is refused too
      EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(owned.RuntimeValue, c.bought);
    EXPECT_EQ(Count("item"), c.bought);
    EXPECT_EQ(moneyAmount.RuntimeValue, c.left);
  }
}

TEST_F(PurchaseListItemControllerTest, APurchaseSpendsThenAnnouncesEachItemThenAsksForUnlocks) {
  multiplier.RuntimeValue = 1;
  moneyAmount.RuntimeValue = 20000;
  entry->SetData(&item);
  bool progressCarriedAList = true;
  auto payloadCheck =
      EventListener::FromCallable([&](const EventParam& p) { progressCarriedAList = p.HasParameters(); });
  EventManager::StartListening(Event::OnFeatureUnlockProgressed, payloadCheck);
  listeners.emplace_back(Event::OnFeatureUnlockProgressed, payloadCheck);
  ASSERT_TRUE(entry->purchaseButtoon->Press());
  EXPECT_FALSE(progressCarriedAList);  // raised without payload
  // A log line holds the event, the owned count and the money at that moment. The price is gone
  // before the first event (20000 - 10230 = 9770), while the count still reads 0 during the ten
  // item events and 10 only at the last one. A listener to the item event therefore sees the old
  // count.
  std::vector<std::string> expected{"currency 0 9770.000000"};
  for (int i = 0; i < 10; ++i) expected.push_back("item 0 9770.000000");
  expected.push_back("progress 10 9770.000000");
  EXPECT_EQ(events, expected);
  EXPECT_EQ(flashes, 1);
  // Refreshed after the count rose: the next ten cost 10 x (2^20 - 2^10).
  EXPECT_EQ(entry->descriptionText->GetText(), "Circles the Redoubt.\nOwned: <color=yellow>10</color>");
  // The sum is 10475520, and the short form cuts digits instead of rounding: 10.4M, not 10.5M.
  EXPECT_EQ(entry->priceText->GetText(), "10.4M");
  ExpectButtonState(false);
}

TEST_F(PurchaseListItemControllerTest, ALimitedItemBuysWhatIsLeftThenShowsMaxWithTheButtonOff) {
  limit.RuntimeValue = 3;
  owned.RuntimeValue = 2;
  // Ten are asked for, but the limit of 3 leaves one, so the entry prices and labels a single
  // item.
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
  ExpectButtonState(false);
  EXPECT_FALSE(entry->purchaseButtoon->Press());
}

TEST_F(PurchaseListItemControllerTest, MaxWithARoundedPriceJustOutOfReachLeavesTheButtonOff) {
  item.baseCost = 5;
  // The two items cost 5 and 6.5, together 11.5. That is below 11.7, so MAX counts two, but the
  // price is then rounded to 12, which 11.7 cannot pay.
  item.costModifier.operationType = OperationType::Add;
  item.costModifier.valueModifier = 1.5f;
  multiplier.RuntimeValue = 3;
  moneyAmount.RuntimeValue = 11.7;
  entry->SetData(&item);
  EXPECT_EQ(entry->priceText->GetText(), "12");
  EXPECT_EQ(entry->valueChangeText->GetText(), "+2");
  ExpectButtonState(false);
}

TEST_F(PurchaseListItemControllerTest, ACountThatCannotGrowByTheTapTakesNoMoney) {
  item.costModifier.valueModifier = 0.0f;  // every item costs 10
  owned.RuntimeValue = 2'147'483'642;
  // Exactly the price of ten, so it is not the money that turns the button off: ten more would
  // pass 2147483647, the largest 32-bit count.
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
  // The multiplier was written without raising its event, so the entry is refreshed by a direct
  // call.
  entry->UpdateListItemDescription();
  ExpectButtonState(true);
  ASSERT_TRUE(entry->purchaseButtoon->Press());
  EXPECT_EQ(owned.RuntimeValue, 2'147'483'643);
  EXPECT_EQ(moneyAmount.RuntimeValue, 90);
}

TEST_F(PurchaseListItemControllerTest, ShowNewFeatureUnlockIconShowsTheMarker) {
  entry->ShowNewFeatureUnlockIcon();
  EXPECT_TRUE(entry->newIcon->ActiveSelf());
}

}  // namespace
}  // namespace redoubt
