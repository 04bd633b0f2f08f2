// The battle at full tilt, on the real game (the runners' own start-up, the shipped content, a
// data folder on disk):
//   - a frame of a crowded battlefield: 500 attackers closing in and dying under 500 shots in
//     flight (every fifth exploding), the fallen dropping loot, counted in the statistics and
//     replaced on the ring, some hitting the Redoubt, 200 loot items sliding; against a budget
//     of 0.5 ms; and the same with every support unit the shop sells flying, driving and
//     firing among them;
//   - the scripted player's half-hour run (seed 1) as game seconds per wall second, against
//     1,200 times real time;
//   - heap allocations per frame of the game in steady play: after the scripted half hour, with
//     the player still playing, over minutes of frames with kills and loot in them, the
//     autosave frames counted apart; and the same with every support unit at work.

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
  const bool withUnits = state.range(0) != 0;
  const int units = withUnits ? bench::SendEveryUnit(game.Game()) : 0;
  // The units' first seconds: their guns and bombs fill their pools, the ground units set off.
  for (int i = 0; withUnits && i < 15 * 60; ++i) game.RunFrame();
  Crowd crowd = bench::FillTheField(game.Game(), bench::Lives::Mortal);
  if (!bench::HoldTheRedoubt(game.GetScene())) {
    state.SkipWithError("the game's scene has no Redoubt health");
    return;
  }
  // Shots and loot start in the same frame; time them once everything has been through its first
  // frame.
  game.RunFrame();
  int serial = kShots;
  const bench::BattleTally tally;
  for (auto _ : state) {
    game.RunFrame();
    bench::TopUpShots(game.Game(), crowd, serial);
    bench::TopUpAttackers(game.Game(), crowd, serial);
    serial += 7;
  }
  state.counters["attackers"] = crowd.attackers;
  state.counters["shots"] = crowd.shots;
  state.counters["loot"] = crowd.loot;
  state.counters["units"] = units;
  state.counters["kills"] = static_cast<double>(tally.kills);
  state.counters["drops"] = static_cast<double>(tally.drops);
  state.counters["stat changes"] = static_cast<double>(tally.statistics);
  state.counters["Redoubt health changes"] = static_cast<double>(tally.redoubtHealthChanges);
  state.counters["budget ms"] = kFrameBudgetMs;
  if (crowd.attackers < kAttackers || crowd.shots < kShots || crowd.loot < kLoot) {
    state.SetLabel("part of the crowd could not be placed");
  } else if (withUnits && units == 0) {
    state.SetLabel("the shop sold no units");
  }
  if (tally.kills == 0 || tally.drops == 0 || tally.redoubtHealthChanges == 0) {
    state.SkipWithError("the timed frames had no kills, no drops or no hits on the Redoubt");
  }
}
// Ten seconds of game time with 500 shots kept in flight and the crowd kept at 500; then the same
// with every support unit the shop sells at work on the field.
BENCHMARK(BM_CrowdedBattleFrame)->ArgName("units")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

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
  Options options = BenchOptions(folder, 1);
  options.autoplay = true;
  options.seconds = kScriptedRunSeconds + 4.0 * 60.0;
  HeadlessGame game(options, SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  const GameController* controller = game.GetScene().FindComponent<GameController>();
  if (controller == nullptr) {
    state.SkipWithError("the game's scene has no game controller");
    return;
  }
  // The scripted half hour first: by then the player has bought upgrades, research runs, waves
  // are tens of attackers and every pool has grown to what this play needs. The player keeps
  // playing through the measured minutes, so kills, loot and pickups are in them.
  const auto halfHour = static_cast<std::int64_t>(std::llround(kScriptedRunSeconds / kHeadlessFrameTime));
  while (game.FramesRun() < halfHour) game.RunFrame();
  // With every unit the shop sells, once they have had three minutes to fill their pools.
  const bool withUnits = state.range(0) != 0;
  const int units = withUnits ? bench::SendEveryUnit(game.Game()) : 0;
  for (int i = 0; withUnits && i < 3 * kFramesPerMinute; ++i) game.RunFrame();
  const bench::BattleTally tally;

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
  state.counters["units"] = units;
  state.counters["kills"] = static_cast<double>(tally.kills);
  state.counters["pickups"] = static_cast<double>(tally.pickups);
  if (tally.kills == 0 || tally.pickups == 0) {
    state.SkipWithError("the measured minutes had no kills or no loot picked up");
  } else if (withUnits && units == 0) {
    state.SkipWithError("the shop sold no units");
  }
}
// Three minutes of frames after the scripted half hour, each iteration one minute with its
// autosave; then the same with every support unit the shop sells at work.
BENCHMARK(BM_SteadyPlayAllocations)->ArgName("units")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
