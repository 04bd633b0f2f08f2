// The battle at full tilt, on the real game (the runners' own start-up, the shipped content, a
// data folder on disk):
//   - a frame of a crowded battlefield: 500 attackers closing in, 500 shots in flight and 200
//     loot items sliding, against a budget of 0.5 ms;
//   - the scripted player's half-hour run (seed 1) as game seconds per wall second, against
//     1,200 times real time;
//   - heap allocations per frame of the game in steady play, over minutes of frames, with the
//     autosave frames counted apart.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptedPlayer.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "bench/Crowd.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleLinks.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "session/GameController.h"

namespace redoubt {
namespace {

using bench::BenchFolder;
using bench::Crowd;
using bench::kAttackers;
using bench::kLoot;
using bench::kShots;
using bench::QuietLog;

constexpr int kFramesPerMinute = 3600;
constexpr double kFrameBudgetMs = 0.5;
constexpr double kScriptedRunSeconds = 30.0 * 60.0;
constexpr double kScriptedRunTarget = 1200.0;

Options BenchOptions(const BenchFolder& folder, std::uint32_t seed) {
  Options options;
  options.headless = true;
  options.seed = seed;
  options.dataDirectory = folder.path.string();
  return options;
}

void BM_CrowdedBattleFrame(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-crowded-battle");
  HeadlessGame game(BenchOptions(folder, 1), SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  for (int i = 0; i < 60; ++i) game.RunFrame();
  const Crowd crowd = bench::FillTheField(game.Game());
  // Shots and loot start in the same frame; time them once everything has been through its first
  // frame.
  game.RunFrame();
  int serial = kShots;
  for (auto _ : state) {
    game.RunFrame();
    bench::TopUpShots(game.Game(), serial);
    serial += 7;
  }
  state.counters["attackers"] = crowd.attackers;
  state.counters["shots"] = crowd.shots;
  state.counters["loot"] = crowd.loot;
  state.counters["budget ms"] = kFrameBudgetMs;
  if (crowd.attackers < kAttackers || crowd.shots < kShots || crowd.loot < kLoot) {
    state.SetLabel("part of the crowd could not be placed");
  }
}
// Ten seconds of game time with 500 shots kept in flight: the attackers have not yet reached the
// Redoubt, the loot still lies.
BENCHMARK(BM_CrowdedBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_ScriptedHalfHour(benchmark::State& state) {
  const QuietLog quiet;
  double wallSeconds = 0.0;
  int upgradesBought = 0;
  int wave = 0;
  for (auto _ : state) {
    const BenchFolder folder("redoubt-bench-scripted-run");
    Options options = BenchOptions(folder, 1);
    options.autoplay = true;
    options.seconds = kScriptedRunSeconds;
    HeadlessGame game(options, SystemClock::Shared());
    if (!game.Start()) {
      state.SkipWithError("the game cannot start");
      return;
    }
    const auto frames = static_cast<std::int64_t>(std::llround(kScriptedRunSeconds / kHeadlessFrameTime));
    const auto started = std::chrono::steady_clock::now();
    while (game.FramesRun() < frames) game.RunFrame();
    game.Quit();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(elapsed);
    wallSeconds += elapsed;
    upgradesBought = game.Player() ? game.Player()->UpgradesBought() : 0;
    if (const auto* currentWave = game.Game().Content()->Find<IntVariable>("currentWave")) {
      wave = currentWave->RuntimeValue;
    }
  }
  state.counters["game s per wall s"] =
      kScriptedRunSeconds * static_cast<double>(state.iterations()) / wallSeconds;
  state.counters["target"] = kScriptedRunTarget;
  state.counters["upgrades bought"] = upgradesBought;
  state.counters["wave reached"] = wave;
}
BENCHMARK(BM_ScriptedHalfHour)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void BM_SteadyPlayAllocations(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-steady-allocations");
  HeadlessGame game(BenchOptions(folder, 7), SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  const GameController* controller = game.GetScene().FindComponent<GameController>();
  if (controller == nullptr) {
    state.SkipWithError("the game's scene has no game controller");
    return;
  }
  // Two minutes in, the first waves are on the field and every pool has grown to what play needs.
  for (int i = 0; i < 2 * kFramesPerMinute; ++i) game.RunFrame();

  long long playAllocations = 0;
  long long playFrames = 0;
  long long framesThatAllocated = 0;
  long long mostInOneFrame = 0;
  long long autosaveAllocations = 0;
  long long autosaves = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerMinute; ++i) {
      const float sinceAutoSave = controller->TimeSinceAutoSave();
      const long long before = bench::Allocations();
      game.RunFrame();
      const long long made = bench::Allocations() - before;
      // The autosave timer only goes back at an autosave.
      if (controller->TimeSinceAutoSave() < sinceAutoSave) {
        autosaveAllocations += made;
        ++autosaves;
        continue;
      }
      playAllocations += made;
      ++playFrames;
      if (made > 0) ++framesThatAllocated;
      if (made > mostInOneFrame) mostInOneFrame = made;
    }
  }
  state.counters["allocs/frame"] = static_cast<double>(playAllocations) / static_cast<double>(playFrames);
  state.counters["frames that allocated"] = static_cast<double>(framesThatAllocated);
  state.counters["most in one frame"] = static_cast<double>(mostInOneFrame);
  state.counters["allocs/autosave"] =
      autosaves > 0 ? static_cast<double>(autosaveAllocations) / static_cast<double>(autosaves) : 0.0;
  state.counters["autosaves"] = static_cast<double>(autosaves);
}
// Three minutes of frames, each iteration one minute with its autosave.
BENCHMARK(BM_SteadyPlayAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
