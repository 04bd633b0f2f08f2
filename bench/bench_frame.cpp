// One frame of a busy battlefield: 1,000 objects with one updating component each and 1,000
// routines waiting on timers, with the heap allocations per frame counted; and a frame of a few
// live objects beside many pooled ones.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

struct Mover : Component {
  float speed = 1.0f;
  void Update(float deltaTime) override { Object().Translate({speed * deltaTime, 0.0f}); }
};

struct Ticker : Component {
  int ticks = 0;
  TimedRoutine Tick(float interval) {
    for (;;) {
      co_await WaitSeconds{interval};
      ++ticks;
    }
  }
  void OnEnabled() override { StartRoutine(Tick(0.25f + 0.001f * static_cast<float>(Object().Id() % 100))); }
};

void BM_Frame(benchmark::State& state) {
  Scene scene;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject& object = scene.CreateObject("Attacker");
    object.AddComponent<Mover>();
  }
  for (int i = 0; i < count; ++i) scene.CreateObject("Timer").AddComponent<Ticker>();
  // Warm up: start every component and let every buffer reach its steady size.
  for (int i = 0; i < 120; ++i) scene.RunFrame(1.0f / 60.0f);

  const long long before = bench::Allocations();
  for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["ns/component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(1000);

// An hour into a run: a few live objects among many pooled ones (shots, loot, splats waiting
// inactive) and live ones whose components have no Update. Argument: the live movers; ten
// times as many pooled objects of three components each wait beside them.
void BM_FrameBesidePools(benchmark::State& state) {
  Scene scene;
  const auto live = static_cast<int>(state.range(0));
  for (int i = 0; i < live; ++i) {
    SceneObject& object = scene.CreateObject("Attacker");
    object.AddComponent<Mover>();
    object.AddComponent<Component>();
  }
  for (int i = 0; i < live * 10; ++i) {
    SceneObject& pooled = scene.CreateObject("Pooled");
    pooled.AddComponent<Mover>();
    pooled.AddComponent<Mover>();
    pooled.AddComponent<Component>();
    pooled.SetActive(false);
  }
  for (int i = 0; i < 120; ++i) scene.RunFrame(1.0f / 60.0f);
  for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
  state.counters["ns/live"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(live),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameBesidePools)->Arg(185);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
