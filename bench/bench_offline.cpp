// The offline estimate on the real game (the runners' own start-up, the shipped content): what a
// return after ten hours away costs, from the time away to the filled offline window, for every
// attacker kind of the content, with every other listener of the return (the Redoubt's repair
// while away) hearing it too. Heap allocations per estimate are counted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/HeadlessRunner.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "session/offline/OfflineProgressController.h"

namespace redoubt {
namespace {

using bench::BenchFolder;
using bench::QuietLog;

void BM_OfflineEstimate(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-offline");
  Options options;
  options.headless = true;
  options.seed = 7;
  options.dataDirectory = folder.path.string();
  HeadlessGame game(options, SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  for (int i = 0; i < 600; ++i) game.RunFrame();
  auto* offline = game.GetScene().FindComponent<OfflineProgressController>();
  if (offline == nullptr) {
    state.SkipWithError("the game's scene has no offline progress");
    return;
  }
  // Ten hours before now: more than the cap, so the whole capped span is estimated.
  const DateTime away = SystemClock::Shared().Now() + Duration(-10.0 * 3600.0);
  const EventParam loaded(std::vector<EventValue>{away, std::int32_t{10}});
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    EventManager::TriggerEvent(Event::OnOfflineProgressLoaded, loaded);
    allocations += bench::Allocations() - before;
    benchmark::DoNotOptimize(offline->AttackersKilled());
  }
  state.counters["kills estimated"] = offline->AttackersKilled();
  state.counters["allocs/estimate"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OfflineEstimate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
