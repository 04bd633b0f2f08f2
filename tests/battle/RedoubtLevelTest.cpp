// The Redoubt's level rules that need no scene: the health bonus at very high levels, the count
// of affordable levels on experience no level uses up, and the usage event of a level-up.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "battle/redoubt/RedoubtLevelBehavior.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/ExperienceToReachNextLevel.h"
#include "core/IntVariable.h"
#include "core/LevelUpMaxHealthIncrease.h"
#include "core/interfaces/IAnalytics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

// The exact sum of the whole steps step * (i / 100 + 1) for i = 0 .. level - 1, in 64 bits.
std::int64_t ExactBonus(std::int64_t step, std::int64_t level) {
  // Each complete hundred adds 100 steps of one size, and the sizes run 1, 2, 3 and so on, which
  // gives the triangular sum. The remaining levels all use the next size. For level 101, full and
  // rest are both 1: 100 * 1 * 2 / 2 + 1 * 2 = 102.
  const std::int64_t full = level / 100;  // complete hundreds
  const std::int64_t rest = level % 100;
  return step * (100 * full * (full + 1) / 2 + rest * (full + 1));
}

// The bonus grows roughly with the square of the level, so even a step of 1 outgrows an int in the
// end. The cases take both ways there, many levels and a huge step, and expect the largest int
// instead of a wrapped, negative bonus.
TEST(RedoubtLevelTest, TheLevelHealthBonusStaysInsideTheIntRange) {
  LevelUpMaxHealthIncrease increase;
  const struct {
    int step;
    int level;
    std::int64_t expected;
  } cases[] = {
      {1, 0, 0},
      {1, 1, 1},
      {1, 101, 102},
      {1, 650000, ExactBonus(1, 650000)},  // still inside
      {1, 660000, INT_MAX},                // past it: the sum passes 2^31 near level 655,000
      {3, 400000, INT_MAX},
      {1000000000, 3, INT_MAX},  // one authored step that alone nearly fills the range
  };
  for (const auto& c : cases) {
    increase.maxHealthIncreaseOnLevelUp = c.step;
    EXPECT_EQ(LevelHealthBonus(increase, c.level), c.expected) << "step " << c.step << ", level " << c.level;
  }
  // These two check the test's own numbers: 2,112,825,000 is below the limit and 2,178,330,000 is
  // above it, so the cases really do lie on either side.
  EXPECT_LT(ExactBonus(1, 650000), INT_MAX);
  EXPECT_GT(ExactBonus(1, 660000), INT_MAX);
}

// Having exactly the requirement is enough, and each level is paid for before the next is tried:
// half a point short of both sums still buys just one level. Infinity, NaN and negative experience
// buy none, since no sensible count can come from them.
TEST(RedoubtLevelTest, AffordableLevelsTakeEachRequirementOutOfWhatIsLeft) {
  const ExperienceToReachNextLevel formula;
  const double one = formula.GetResult(1);
  const double two = formula.GetResult(2);
  const struct {
    double experience;
    int expected;
  } cases[] = {{one - 0.5, 0},
               {one, 1},
               {one + two - 0.5, 1},
               {one + two, 2},
               {std::numeric_limits<double>::infinity(), 0},
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {-5.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(AffordableLevels(&formula, 1, c.experience), c.expected) << c.experience;
  // The experience would be ample, but the level is already the largest int and has no successor.
  EXPECT_EQ(AffordableLevels(&formula, INT_MAX, 1e300), 0) << "no level past the int range";
  // Without a formula there is no price to compare with, so the answer is zero.
  EXPECT_EQ(AffordableLevels(nullptr, 1, 1e9), 0);
}

// The game's requirement formula, counting how often it is asked.
class CountedRequirement final : public IntInputFormula {
 public:
  double GetResult(std::int32_t level) const override {
    ++calls;
    return formula.GetResult(level);
  }
  ExperienceToReachNextLevel formula;
  mutable long long calls = 0;
};

// A saved experience of 1e30 once walked about 650 million levels on every change of the
// experience, and 1e32 or more walked to the end of the int range. The count is worked out in
// a bounded number of requirements instead. Hand-worked: from level 1 the requirements
// 0.5 i^2.5 + 25 sum to about n^3.5 / 7, so 1e30 pays for about (7e30)^(1/3.5) = 6.50e8 levels,
// and 1e32 for (7e32)^(1/3.5) = 2.42e9, more than the levels left below INT_MAX.
TEST(RedoubtLevelTest, AffordableLevelsOfAHugeExperienceAreCountedInBoundedTime) {
  const struct {
    double experience;
    double expected;
    double tolerance;
  } cases[] = {
      {1e30, std::pow(7e30, 1.0 / 3.5), 1e-4},
      {1e26, std::pow(7e26, 1.0 / 3.5), 1e-4},
      {1e32, static_cast<double>(INT_MAX - 1), 0.0},
      {1e300, static_cast<double>(INT_MAX - 1), 0.0},
  };
  for (const auto& c : cases) {
    CountedRequirement formula;
    const int levels = AffordableLevels(&formula, 1, c.experience);
    EXPECT_NEAR(levels, c.expected, c.expected * c.tolerance) << c.experience;
    EXPECT_LT(formula.calls, 100000) << c.experience;
  }
  // Below the walked span the count is exact: a point either side of the first 4000 requirements
  // (the sum's rounding is far below a point).
  CountedRequirement formula;
  double exact = 0.0;
  for (int level = 1; level <= 4000; ++level) exact += formula.GetResult(level);
  EXPECT_EQ(AffordableLevels(&formula, 1, exact + 1.0), 4000);
  EXPECT_EQ(AffordableLevels(&formula, 1, exact - 1.0), 3999);
}

// Stands in for the usage service and turns each event into one line of text, so a whole sequence
// can be compared at once. The views are copied into strings, because the text behind them need
// not outlive the call.
class RecordedAnalytics : public IAnalytics {
 public:
  void CustomEvent(std::string_view eventName, std::string_view key, int value) override {
    events.push_back(std::string(eventName) + " " + std::string(key) + "=" + std::to_string(value));
  }
  std::vector<std::string> events;
};

// Starts at level 4 with exactly the experience for two levels, so both calls can be paid for and
// each must report the level just reached, 5 and then 6.
TEST(RedoubtLevelTest, EachLevelUpReportsTheNewLevel) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  IntVariable level("redoubtLevel");
  level.RuntimeValue = 4;
  DoubleVariable experience("redoubtExperience");
  DoubleVariable requirement("redoubtExperienceToReachNextLevel");
  const ExperienceToReachNextLevel formula;
  RecordedAnalytics analytics;
  RedoubtLevelBehavior::Definition definition;
  definition.redoubtLevel = &level;
  definition.redoubtExperience = &experience;
  definition.redoubtExperienceToReachNextLevel = &requirement;
  definition.experienceToReachNextLevel = &formula;
  definition.analytics = &analytics;
  auto& behavior = scene.CreateObject("Redoubt").AddComponent<RedoubtLevelBehavior>(definition);
  // Fills in the requirement for level 4 before the first level-up, as the variable is given no
  // value above.
  behavior.UpdateExperienceToReachNextLevel();
  experience.RuntimeValue = formula.GetResult(4) + formula.GetResult(5);
  behavior.LevelUp();
  behavior.LevelUp();
  EXPECT_EQ(analytics.events,
            (std::vector<std::string>{"Redoubt Level Reached level=5", "Redoubt Level Reached level=6"}));
  // The last level-up has also prepared the price of the level after it.
  EXPECT_EQ(requirement.RuntimeValue, formula.GetResult(6));
  // The requirements are subtracted one at a time in floating point, so a tiny remainder is
  // allowed.
  EXPECT_NEAR(experience.RuntimeValue, 0.0, 1e-9);
}

}  // namespace
}  // namespace redoubt
