// Frames of the real game: the battlefield exactly as the program builds it (the headless
// runner's start-up, the shipped content, a data folder on disk), counted in steady state over
// a whole minute of game time, so every once-per-second report and one autosave fall inside.
// The autosave writes a file and is counted apart from the other frames.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "app/HeadlessRunner.h"
#include "bench/AllocationCounter.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "session/GameController.h"

namespace redoubt {
namespace {

constexpr int kWarmUpFrames = 300;
constexpr int kFramesPerMinute = 3600;

void BM_GameFrame(benchmark::State& state) {
  // Lines written by the game would drown the figures; the sink drops them without allocating.
  const Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
  const auto folder = std::filesystem::temp_directory_path() / "redoubt-bench-game-frame";
  std::filesystem::remove_all(folder);
  {
    Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDirectory = folder.string();
    HeadlessGame game(options, SystemClock::Shared());
    if (!game.Start()) {
      state.SkipWithError("the game cannot start");
      Log::SetSink(previousSink);
      return;
    }
    const GameController* controller = game.GetScene().FindComponent<GameController>();
    for (int i = 0; i < kWarmUpFrames; ++i) game.RunFrame();

    long long playAllocations = 0;
    long long playFrames = 0;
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
        } else {
          playAllocations += made;
          ++playFrames;
        }
      }
    }
    state.counters["allocs/frame"] = static_cast<double>(playAllocations) / static_cast<double>(playFrames);
    state.counters["allocs/autosave"] =
        autosaves > 0 ? static_cast<double>(autosaveAllocations) / static_cast<double>(autosaves) : 0.0;
    state.counters["allocs/frame with autosaves"] = static_cast<double>(playAllocations + autosaveAllocations) /
                                                     static_cast<double>(playFrames + autosaves);
    state.counters["autosaves"] = static_cast<double>(autosaves);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(kFramesPerMinute),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  }
  std::filesystem::remove_all(folder);
  Log::SetSink(previousSink);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
