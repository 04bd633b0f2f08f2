// The level formulas' power is the exact power rounded once to single precision; powf rounds
// on its own and lands one point off at a few dozen levels, which moves a level's threshold.

#include <gtest/gtest.h>

#include <cmath>

#include "core/ExperienceToReachNextLevel.h"
#include "core/LevelUpMoneyReward.h"

namespace redoubt {
namespace {

// Levels where powf's result is one float step away from the rounded double power; the
// expected values are the rounded double power's.
TEST(LevelFormulaPowerTest, ThresholdsAndRewardsWherePowfIsOneStepOff) {
  const ExperienceToReachNextLevel experience;
  const LevelUpMoneyReward reward;
  const struct {
    int level;
    double experience;
    double reward;
  } cases[] = {{841, 10255599.0, 10255579.0},
               {1159, 22865412.0, 22865392.0},
               {2694, 188349312.0, 188349280.0},
               {3701, 416646496.0, 416646464.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(experience.GetResult(c.level), c.experience) << "level " << c.level;
    EXPECT_EQ(reward.GetResult(c.level), c.reward) << "level " << c.level;
  }
}

}  // namespace
}  // namespace redoubt
