// Frames of the real game: the scene exactly as the program builds it (the runners'
// own start-up, the shipped content, a data folder on disk), counted in steady state over whole
// minutes of game time, so every once-per-second report and one autosave a minute fall inside.
// The autosave writes a file and is counted apart from the other frames.
//
// The window version draws into SDL's dummy video driver in software, chosen by name: it
// measures the game's own drawing and layout, not a graphics card.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "session/GameController.h"

namespace redoubt {
namespace {

using bench::BenchFolder;
using bench::QuietLog;

constexpr int kWarmUpFrames = 300;
constexpr int kFramesPerMinute = 3600;

Options BenchOptions(const BenchFolder& folder, bool headless) {
  Options options;
  options.headless = headless;
  options.seed = 7;
  options.dataDirectory = folder.path.string();
  return options;
}

// Runs a minute of frames per iteration with runFrame and reports allocations per frame,
// with the frames that autosaved counted apart.
template <class RunFrame>
void CountFrames(benchmark::State& state, Scene& scene, RunFrame runFrame) {
  const GameController* controller = scene.FindComponent<GameController>();
  if (controller == nullptr) {
    state.SkipWithError("the game's scene has no game controller");
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) runFrame();

  long long playAllocations = 0;
  long long playFrames = 0;
  long long autosaveAllocations = 0;
  long long autosaves = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerMinute; ++i) {
      const float sinceAutoSave = controller->TimeSinceAutoSave();
      const long long before = bench::Allocations();
      runFrame();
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
  state.counters["allocs/frame with autosaves"] =
      static_cast<double>(playAllocations + autosaveAllocations) / static_cast<double>(playFrames + autosaves);
  state.counters["autosaves"] = static_cast<double>(autosaves);
  state.counters["frame"] = benchmark::Counter(
      static_cast<double>(kFramesPerMinute), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GameFrameHeadless(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-game-frame");
  HeadlessGame game(BenchOptions(folder, true), SystemClock::Shared());
  if (!game.Start()) {
    state.SkipWithError("the game cannot start");
    return;
  }
  CountFrames(state, game.GetScene(), [&] { game.RunFrame(); });
}
BENCHMARK(BM_GameFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameFrameInWindow(benchmark::State& state) {
  const QuietLog quiet;
  const BenchFolder folder("redoubt-bench-window-frame");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  WindowRunSettings settings;
  settings.softwareRenderer = true;
  WindowGame game(BenchOptions(folder, false), SystemClock::Shared(), settings);
  if (!game.Start()) {
    state.SkipWithError("the window cannot open");
    return;
  }
  CountFrames(state, game.GetScene(), [&] { game.RunFrame(1.0 / 60.0); });
}
BENCHMARK(BM_GameFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
