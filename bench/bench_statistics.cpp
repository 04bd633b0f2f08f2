// A statistic change as the hit path raises it: the statistics manager's scan over the real
// content's groups and the per-second readout, with a reused payload.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "bench/AllocationCounter.h"
#include "core/EventManager.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progression/statistics/RealtimeStatOutputController.h"

namespace redoubt {
namespace {

// Arg 0: the first statistic of the first group ("Damage Done To Attackers", every hit);
// arg 1: a key of the last group. Every group is searched either way, since a counter may be
// listed in several.
void BM_StatChanged(benchmark::State& state) {
  GameContent content;
  GameScene game;
  Scene scene;
  ContentLoadResult loaded = content.Load(DefaultContentFolder());
  if (loaded.Ok()) {
    loaded = game.Build(scene, {content.store, SystemClock::Shared()}, GameModulesNamed({"core", "statistics"}));
  }
  if (!loaded.Ok()) {
    state.SkipWithError(loaded.Message().c_str());
    return;
  }
  SceneObject& readout = scene.CreateObject("DPS Text");
  readout.AddComponent<Text>();
  readout.AddComponent<RealtimeStatOutputController>();

  const std::string key = state.range(0) == 0 ? "Damage Done To Attackers" : "Time Played This Prestige";
  EventParam payload(std::vector<EventValue>{key, 12.0, StatOperation::Add});
  const long long before = bench::Allocations();
  for (auto _ : state) {
    EventManager::TriggerEvent(Event::OnStatChanged, payload);
    benchmark::ClobberMemory();
  }
  state.counters["allocs/raise"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StatChanged)->Arg(0)->Arg(1);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
