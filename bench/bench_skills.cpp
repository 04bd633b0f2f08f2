// A frame of the real game with both skills running: the scene exactly as the program builds it,
// the skills unlocked as the game unlocks them (their wave reached) and started by pressing their
// buttons, with their active time lengthened so that they run through every measured frame.
// Each frame counts both buttons down and rewrites a label once a second; steady play with both
// running should allocate nothing more than without them.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/HeadlessRunner.h"
#include "battle/weapons/skills/SkillBarController.h"
#include "battle/weapons/skills/SkillButtonController.h"
#include "battle/weapons/skills/SkillData.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/features/UnlockConditionInt.h"
#include "session/GameController.h"

namespace redoubt {
namespace {

using bench::BenchFolder;
using bench::QuietLog;

constexpr int kWarmUpFrames = 300;
constexpr int kFramesPerMinute = 3600;

std::vector<SkillButtonController*> SkillButtons(Scene& scene) {
  std::vector<SkillButtonController*> buttons;
  if (auto* bar = scene.FindComponent<SkillBarController>()) {
    for (SceneObject* child : bar->Object().Children()) {
      if (auto* button = child->GetComponent<SkillButtonController>()) buttons.push_back(button);
    }
  }
  return buttons;
}

// Reaches each skill's unlock threshold, lets the features announce it, and presses the buttons.
bool StartBothSkills(HeadlessGame& game) {
  const std::vector<SkillButtonController*> buttons = SkillButtons(game.GetScene());
  if (buttons.size() != 2) return false;
  for (SkillButtonController* button : buttons) {
    SkillData* skill = button->skillData;
    auto* condition = dynamic_cast<UnlockConditionInt*>(skill->GetFeatureUnlockData()->UnlockCondition());
    if (!condition || !condition->unlockVariable) return false;
    if (condition->unlockVariable->RuntimeValue < condition->unlockValue) {
      condition->unlockVariable->RuntimeValue = condition->unlockValue;
    }
    skill->duration->RuntimeValue = 1.0e6f;
  }
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  game.RunFrame();
  for (SkillButtonController* button : buttons) {
    if (!button->skillButton->Press()) return false;
  }
  return true;
}

bool BothRunning(Scene& scene) {
  for (SkillButtonController* button : SkillButtons(scene)) {
    if (button->skillData->skillState != SkillState::Active) return false;
  }
  return true;
}

void BM_GameFrameWithBothSkillsRunning(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-skills");
  Options options;
  options.headless = true;
  options.seed = 7;
  options.dataDirectory = folder.path.string();
  HeadlessGame game(options, SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  const GameController* controller = game.GetScene().FindComponent<GameController>();
  for (int i = 0; i < 2; ++i) game.RunFrame();
  if (!controller || !StartBothSkills(game)) {
    state.SkipWithError("the skills cannot be started from their buttons");
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) game.RunFrame();

  long long playAllocations = 0;
  long long playFrames = 0;
  long long allocatingFrames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerMinute; ++i) {
      const float sinceAutoSave = controller->TimeSinceAutoSave();
      const long long before = bench::Allocations();
      game.RunFrame();
      // Autosave frames write a file; they are counted apart in bench_game_frame.
      if (controller->TimeSinceAutoSave() >= sinceAutoSave) {
        const long long made = bench::Allocations() - before;
        playAllocations += made;
        ++playFrames;
        if (made > 0) ++allocatingFrames;
      }
    }
  }
  if (!BothRunning(game.GetScene())) {
    state.SkipWithError("a skill stopped before the measurement ended");
    return;
  }
  state.counters["allocs/frame"] = static_cast<double>(playAllocations) / static_cast<double>(playFrames);
  // Frames that allocate at all: a wave's start (the features announced again), as without skills.
  state.counters["allocating frames"] = static_cast<double>(allocatingFrames);
  state.counters["frame"] = benchmark::Counter(
      static_cast<double>(kFramesPerMinute), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameWithBothSkillsRunning)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
