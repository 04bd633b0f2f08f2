/*
 * Checks stack arithmetic on single entries and then the list rules built on it: whether an add
 * merges or appends, which entry a removal touches, and which entry a search returns. Most
 * inventory checks reduce the list to its counts, so a wrong number of entries and a wrong amount
 * both show up. Entry order matters, because removal and search work from the front.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ItemData.h"
#include "progression/currency/Inventory.h"

namespace redoubt {
namespace {

// Keeps list order: {2, 1, 1} means three entries, the first holding two.
std::vector<int> Counts(const Inventory& inventory) {
  std::vector<int> counts;
  for (const InventoryItem& entry : inventory.List()) counts.push_back(entry.Count());
  return counts;
}

class InventoryTest : public ::testing::Test {
 protected:
  // Only this item gets the flag; the other two rely on items not stacking by default.
  InventoryTest() { stackable.isStackable = true; }

  ItemData single{"Crystal"};
  ItemData stackable{"Ore"};
  ItemData other{"Shard"};
  Inventory inventory;
};

TEST(InventoryItemTest, ConstructorsStartAtLeastAtOne) {
  const ItemData item{"Ore"};
  struct Case {
    int count;
    int expected;
  };
  // Counts below one are raised to one, so -5 and 0 both give 1, through either constructor.
  for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{9, 9}}) {
    EXPECT_EQ(InventoryItem(&item, c.count).Count(), c.expected) << c.count;
    EXPECT_EQ(InventoryItem(&item, true, c.count).Count(), c.expected) << c.count;
  }
  EXPECT_EQ(InventoryItem(&item).Count(), 1);
  EXPECT_FALSE(InventoryItem(&item, 3).Stackable());
  EXPECT_TRUE(InventoryItem(&item, true, 3).Stackable());
}

TEST(InventoryItemTest, CountsMoveOnlyByPositiveAmountsAndNeverBelowZero) {
  const ItemData item{"Ore"};
  InventoryItem entry(&item, 5);
  // A negative increase must not act as a decrease, nor the reverse: both calls leave 5 untouched.
  entry.IncreaseCount(-3);
  entry.DecreaseCount(-3);
  EXPECT_EQ(entry.Count(), 5);
  entry.DecreaseCount(2);
  EXPECT_EQ(entry.Count(), 3);
  // 3 - 100 stops at 0. The entry itself remains usable; dropping empty entries is left to the
  // inventory.
  entry.DecreaseCount(100);
  EXPECT_EQ(entry.Count(), 0);
  entry.IncreaseCount(4);
  EXPECT_EQ(entry.Count(), 4);
}

TEST_F(InventoryTest, AFullStackStaysFullInsteadOfWrappingRound) {
  // Seven below the largest int, so the first increase lands exactly on the limit and the second
  // would overflow without the clamp.
  InventoryItem entry(&stackable, 2'147'483'640);
  entry.IncreaseCount(7);
  EXPECT_EQ(entry.Count(), 2'147'483'647);
  entry.IncreaseCount(2'147'483'647);
  EXPECT_EQ(entry.Count(), 2'147'483'647);
  inventory.Add(&stackable, 2'147'483'000);
  // Only 647 more fit, so the remaining 353 are lost and no second entry is opened.
  inventory.Add(&stackable, 1000);
  inventory.Add(&stackable);
  EXPECT_EQ(Counts(inventory), (std::vector<int>{2'147'483'647}));
}

TEST_F(InventoryTest, AddingFollowsWhetherTheItemStacks) {
  struct Case {
    const char* what;
    bool stacks;
    bool present;  // an entry of 2 exists before the add
    int count;
    std::vector<int> expected;
  };
  // Items that do not stack get one entry per unit, so zero adds none. A new stack added with zero
  // still holds 1, while an existing stack ignores zero and negative amounts.
  const std::vector<Case> cases = {
      {"single, three", false, false, 3, {1, 1, 1}},
      {"single, none", false, false, 0, {}},
      {"single, negative", false, true, -2, {2}},
      {"single, present", false, true, 2, {2, 1, 1}},
      {"stack, new", true, false, 3, {3}},
      {"stack, new with zero", true, false, 0, {1}},
      {"stack, present", true, true, 3, {5}},
      {"stack, present with zero", true, true, 0, {2}},
      {"stack, present negative", true, true, -4, {2}},
  };
  for (const Case& c : cases) {
    Inventory fresh;
    const ItemData* item = c.stacks ? &stackable : &single;
    // Placed in the list directly, because Add would split a non-stacking item into two entries of
    // one.
    if (c.present) fresh.List().emplace_back(item, 2);
    fresh.Add(item, c.count);
    EXPECT_EQ(Counts(fresh), c.expected) << c.what;
  }

  inventory.Add(&stackable);
  inventory.Add(&stackable);
  inventory.Add(&single);
  inventory.Add(&single);
  EXPECT_EQ(Counts(inventory), (std::vector<int>{2, 1, 1}));
}

TEST_F(InventoryTest, RemovingLowersTheFirstEntryAndDropsItWhenEmpty) {
  struct Case {
    int held;
    int removed;
    std::vector<int> expected;
  };
  // Removing more than is held still succeeds and drops the entry: 3 - 5 leaves nothing. Zero and
  // negative amounts report success but change nothing.
  for (const Case& c : {Case{3, 5, {}}, Case{7, 5, {2}}, Case{3, 3, {}}, Case{3, 0, {3}}, Case{3, -1, {3}}}) {
    Inventory fresh;
    fresh.Add(&stackable, c.held);
    EXPECT_TRUE(fresh.Remove(&stackable, c.removed));
    EXPECT_EQ(Counts(fresh), c.expected) << c.held << " - " << c.removed;
  }

  EXPECT_FALSE(inventory.Remove(&single));
  EXPECT_FALSE(inventory.Remove(&single, 1));
  inventory.Add(&single, 2);
  inventory.Add(&other);
  // Gives the first entry a count of its own, so that {1, 1} afterwards proves the entry of 4 went
  // as a whole.
  inventory.List().front().SetCount(4);
  EXPECT_TRUE(inventory.Remove(&single));  // the whole first entry, however many it holds
  EXPECT_EQ(Counts(inventory), (std::vector<int>{1, 1}));
  EXPECT_TRUE(inventory.Contains(&single));
}

TEST_F(InventoryTest, ContainsFindsTheFirstEntryThatHoldsEnough) {
  // Starts out pointing at a real entry, so the null check shows that a failed search clears the
  // result.
  InventoryItem* found = &inventory.List().emplace_back(&other);
  EXPECT_FALSE(inventory.Contains(&single));
  EXPECT_FALSE(inventory.Contains(&single, found));
  EXPECT_EQ(found, nullptr);

  inventory.Add(&single, 3);
  // The list now holds counts 1, 1, 5, 1, the last three for `single`. Asking for 4 has to skip
  // its first entry and return the one with 5.
  std::next(inventory.List().begin(), 2)->SetCount(5);
  EXPECT_TRUE(inventory.Contains(&single, found));
  EXPECT_EQ(found, &*std::next(inventory.List().begin()));
  EXPECT_TRUE(inventory.Contains(&single, 4));
  EXPECT_TRUE(inventory.Contains(&single, 4, found));
  EXPECT_EQ(found->Count(), 5);
  // The three entries hold 7 together, but amounts are not added up across entries: one entry must
  // hold 6 alone.
  EXPECT_FALSE(inventory.Contains(&single, 6));
  EXPECT_FALSE(inventory.Contains(&single, 6, found));
  EXPECT_EQ(found, nullptr);

  // Entries handed out stay valid while others come and go.
  inventory.Contains(&single, 4, found);
  inventory.Add(&stackable, 8);
  inventory.Remove(&other);
  EXPECT_EQ(found->Count(), 5);
}

}  // namespace
}  // namespace redoubt
