// The tanks on the game's own scene: a tank choosing its next destination (a path query across
// the real ground and the agent's request), and the crowded battle frame of bench_battle with the
// shop's three tanks driving and firing in it, with and without the smart AI that chases the
// attackers. Heap allocations per frame are counted; steady play should make none.

#include <benchmark/benchmark.h>

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "battle/weapons/units/TankMovementBehavior.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "bench/Crowd.h"
#include "core/BoolVariable.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentStore.h"
#include "platform/Clock.h"
#include "platform/Navigation2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

using bench::BenchFolder;
using bench::QuietLog;

constexpr int kTanks = 3;  // the shop's limit

Options BenchOptions(const BenchFolder& folder) {
  Options options;
  options.headless = true;
  options.seed = 1;
  options.dataDirectory = folder.path.string();
  return options;
}

std::vector<TankMovementBehavior*> SpawnTanks(HeadlessGame& game, int count = kTanks) {
  std::vector<TankMovementBehavior*> tanks;
  SceneObject* tank = const_cast<SceneObject*>(game.Game().Templates()->Find("Tank"));
  if (!tank) return tanks;
  const Vector2 places[kTanks] = {{2.0f, 1.0f}, {-2.0f, 1.0f}, {0.0f, -2.5f}};
  for (int i = 0; i < count && i < kTanks; ++i) {
    const Vector2 at = places[i];
    if (SceneObject* spawned = SimplePool::Spawn(*tank, {at.x, at.y, 0.0f}, 0.0f)) {
      tanks.push_back(spawned->GetComponent<TankMovementBehavior>());
    }
  }
  return tanks;
}

void BM_TankChoosesItsNextDestination(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-tank-destination");
  HeadlessGame game(BenchOptions(folder), SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  game.RunFrame();
  const std::vector<TankMovementBehavior*> tanks = SpawnTanks(game);
  if (tanks.empty() || !tanks.front()) {
    state.SkipWithError("no tank template");
    return;
  }
  TankMovementBehavior& tank = *tanks.front();
  tank.SetDestination();
  const long long before = bench::Allocations();
  for (auto _ : state) {
    tank.SetDestination();
    benchmark::DoNotOptimize(tank.destination);
  }
  state.counters["allocs/call"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TankChoosesItsNextDestination);

// Args: the tanks on the field (0: the plain crowded frame, to compare with), and whether the
// smart AI is installed (1: they chase).
void BM_CrowdedBattleFrameWithTanks(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-tanks-battle");
  HeadlessGame game(BenchOptions(folder), SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  for (int i = 0; i < 60; ++i) game.RunFrame();
  if (auto* smart = game.Game().Content()->Find<BoolVariable>("tankSmartAiInstalled")) {
    smart->InitialValue = state.range(1) != 0;
    smart->RuntimeValue = state.range(1) != 0;
  }
  bench::Crowd crowd = bench::FillTheField(game.Game(), bench::Lives::Mortal);
  if (!bench::HoldTheRedoubt(game.GetScene())) {
    state.SkipWithError("the game's scene has no Redoubt health");
    return;
  }
  const std::vector<TankMovementBehavior*> tanks = SpawnTanks(game, static_cast<int>(state.range(0)));
  // Past the first destinations and the first crowd steps, into steady play.
  for (int i = 0; i < 120; ++i) {
    game.RunFrame();
    bench::TopUpAttackers(game.Game(), crowd, i);
  }
  int serial = bench::kShots;
  const std::uint64_t stepsBefore = game.GetScene().Navigation().StepCount();
  const long long before = bench::Allocations();
  for (auto _ : state) {
    game.RunFrame();
    bench::TopUpShots(game.Game(), crowd, serial);
    bench::TopUpAttackers(game.Game(), crowd, serial);
    serial += 7;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["tanks"] = static_cast<double>(tanks.size());
  state.counters["attackers"] = crowd.attackers;
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / frames;
  state.counters["crowd steps/frame"] =
      static_cast<double>(game.GetScene().Navigation().StepCount() - stepsBefore) / frames;
  state.counters["budget ms"] = 0.5;
}
BENCHMARK(BM_CrowdedBattleFrameWithTanks)
    ->Args({0, 0})
    ->Args({kTanks, 0})
    ->Args({kTanks, 1})
    ->ArgNames({"tanks", "smart"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
