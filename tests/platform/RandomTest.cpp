/*
 * Checks integer and float draws, percentage chances and reseeding, using fixed seeds so that a
 * failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

namespace redoubt {
namespace {

TEST(Random, RangesAndChancesFollowTheGamesRules) {
  Random random(42);
  std::set<int> ints;
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    ints.insert(random.Range(0, 3));
    const float v = random.Range(2.0f, 2.0f);
    EXPECT_EQ(v, 2.0f);
    const float u = random.Value();
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // the maximum is excluded
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 1.0f);
  EXPECT_EQ(random.Range(5, 5), 5);
  // Reversed bounds give back the first one: Range(5, 2) is 5.
  EXPECT_EQ(random.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_TRUE(random.Chance(100.0f));
    EXPECT_FALSE(random.Chance(-1.0f));
  }
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  Random a(7), b(9);
  // Seed must replace all state left by the 9, or the two sequences would differ.
  b.Seed(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(-100, 100), b.Range(-100, 100));
}

}  // namespace
}  // namespace redoubt
