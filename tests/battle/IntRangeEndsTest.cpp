// Sums and differences at the ends of the int range, all reachable from a save file or from
// research tiers: each is worked in 64 bits and held in the range, where 32-bit arithmetic
// would overflow (undefined behaviour; the sanitizer build aborts on it).

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "battle/attackers/AttackerData.h"
#include "battle/attackers/waves/AttackerSpawningController.h"
#include "battle/attackers/waves/WaveManager.h"
#include "battle/attackers/waves/WaveValues.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

TEST(IntRangeEnds, AResearchResourceDropPlusItsTierModifierStopsAtTheRangesEnds) {
  const struct {
    int drop, modifier, expected;
  } cases[] = {
      {INT_MAX, 5, INT_MAX},
      {INT_MAX - 2, 2, INT_MAX},
      {INT_MIN, -5, INT_MIN},
      {1, 3, 4},
  };
  for (const auto& c : cases) {
    AttackerData kind("kind");
    IntVariable modifier("researchResourcesDroppedModifier");
    modifier.RuntimeValue = c.modifier;
    kind.researchResourceDrop = c.drop;
    kind.researchResourcesDroppedModifier = &modifier;
    EXPECT_EQ(kind.ResearchResourceDrop(), c.expected) << c.drop << " + " << c.modifier;
  }
}

// (wave - 1) / 5 * 1.2 in single precision: at the lowest wave, (-2147483649 / 5 = -429496729)
// rounds to the float -429496736, times 1.2f gives -515396096.
TEST(IntRangeEnds, TheScalingFactorAtTheLowestWaveIsWorkedWithoutWrapping) {
  EXPECT_EQ(AttackerSpawningController::CalculateScalingFactor(INT_MIN), -515396096.0f);
  EXPECT_EQ(AttackerSpawningController::CalculateScalingFactor(1), 1.0f);
  EXPECT_EQ(AttackerSpawningController::CalculateScalingFactor(11), 2.4f);
}

// The wave counter stops at the highest wave the game counts to; a counter past it (only a
// save file could hold one) stays where it is too, never reaching the end of the int range.
TEST(IntRangeEnds, CompletingTheHighestWavePlaysItAgainWithAutoAdvanceOn) {
  for (const int wave : {kHighestWave, INT_MAX}) {
    SCOPED_TRACE(wave);
    Scene scene;
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    IntVariable currentWave("currentWave");
    IntVariable progress("waveAttackerProgress");
    IntVariable highest("highestWave");
    BoolVariable autoAdvance("waveAutoAdvance");
    currentWave.RuntimeValue = wave;
    autoAdvance.RuntimeValue = true;
    auto& manager = scene.CreateObject("Wave Manager")
                        .AddComponent<WaveManager>(WaveManager::Definition{.currentWave = &currentWave,
                                                                           .waveAttackerProgress = &progress,
                                                                           .maxWaveAllTime = &highest,
                                                                           .waveAutoAdvance = &autoAdvance});
    manager.StartNewWave(false);
    progress.RuntimeValue = manager.GetWaveAttackerCount() - 1;  // one attacker left
    EventManager::TriggerEvent(Event::OnAttackerKilled, EventParam(EventValue(&scene.CreateObject("attacker"))));
    EXPECT_EQ(currentWave.RuntimeValue, wave);
    EXPECT_EQ(progress.RuntimeValue, 0) << "the wave started again";
  }
  EXPECT_EQ(kHighestWave, 1000000);
}

}  // namespace
}  // namespace redoubt
