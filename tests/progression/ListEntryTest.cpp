// What an upgrade entry and a shop entry do alike, run on each: the entries share their pricing
// and buying, so a fault there shows on both.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

#include "core/EventManager.h"
#include "tests/progression/ListEntryFixtures.h"

namespace redoubt {
namespace {

template <class Entry>
class ListEntryTest : public Entry {};

struct EntryNames {
  template <class Entry>
  static std::string GetName(int) {
    return std::is_same_v<Entry, testing::UpgradeListItemTest> ? "Upgrade" : "Purchase";
  }
};

using Entries = ::testing::Types<testing::UpgradeListItemTest, testing::PurchaseListItemControllerTest>;
TYPED_TEST_SUITE(ListEntryTest, Entries, EntryNames);

TYPED_TEST(ListEntryTest, APricePastTheLargestDoubleIsNeverBought) {
  this->SetCount(TypeParam::countOfAnInfinitePrice);
  this->moneyAmount.RuntimeValue = std::numeric_limits<double>::infinity();
  this->Show();
  EXPECT_EQ(this->entry->priceText->GetText(), "INF");
  this->ExpectButton(false);
  EXPECT_FALSE(this->entry->EnoughCurrency());
  this->Tap();
  EXPECT_EQ(this->Count(), TypeParam::countOfAnInfinitePrice);
  EXPECT_EQ(this->moneyAmount.RuntimeValue, std::numeric_limits<double>::infinity());
  EXPECT_EQ(this->Announcements(), 0);
  EXPECT_EQ(this->flashes, 0);
}

TYPED_TEST(ListEntryTest, AHiddenEntryHearsNothingAndCatchesUpWhenShownAgain) {
  this->moneyAmount.RuntimeValue = 0.0;
  this->Show();
  this->ExpectButton(false);
  this->entry->Object().SetActive(false);
  this->moneyAmount.RuntimeValue = 10.0;  // the first level or item
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged,
                             EventParam(EventValue{static_cast<DataAsset*>(&this->money)}));
  EXPECT_FALSE(this->Buy().Interactable());
  this->entry->Object().SetActive(true);
  this->ExpectButton(true);
  ASSERT_TRUE(this->Buy().Press());
  EXPECT_EQ(this->Count(), 1);  // one handler on the button, however often it was shown
  EXPECT_EQ(this->moneyAmount.RuntimeValue, 0.0);
}

// At its maximum, or past a maximum lowered below the count reached (a limit raised by a money
// upgrade falls back when the Redoubt falls), the entry shows "-" and "MAX" and a tap takes
// nothing.
TYPED_TEST(ListEntryTest, AtOrPastItsMaximumShowsADashMaxAndTakesNothing) {
  struct Case {
    int maximum;
    int count;
  };
  for (const Case c : {Case{3, 3}, Case{2, 4}}) {
    SCOPED_TRACE("maximum " + std::to_string(c.maximum) + ", count " + std::to_string(c.count));
    this->SetMaximum(c.maximum);
    this->SetCount(c.count);
    this->moneyAmount.RuntimeValue = 1e9;
    this->Show();
    EXPECT_EQ(this->entry->priceText->GetText(), "-");
    EXPECT_EQ(this->entry->valueChangeText->GetText(), "MAX");
    this->ExpectButton(false);
    EXPECT_FALSE(this->Buy().Press());
    this->Tap();
    EXPECT_EQ(this->Count(), c.count);
    EXPECT_EQ(this->moneyAmount.RuntimeValue, 1e9);
    EXPECT_EQ(this->Announcements(), 0);
    EXPECT_EQ(this->flashes, 0);
  }
}

}  // namespace
}  // namespace redoubt
