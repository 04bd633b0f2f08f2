// Drawing one frame of the real game's window at full tilt: 500 attackers closing in, 500 shots
// in flight, 200 loot items lying about and the floating texts of the hits showing, drawn with
// the software renderer and with the one SDL picks by default (accelerated where there is one),
// against a budget of 4 ms a frame. Without a display the window opens on SDL's "offscreen"
// driver unless SDL_VIDEODRIVER names another.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/GameScene.h"
#include "app/WindowRunner.h"
#include "battle/weapons/CameraController.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "bench/Crowd.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleLinks.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

using bench::BenchFolder;
using bench::Crowd;

constexpr double kDrawBudgetMs = 4.0;

int ActiveChildren(const SceneObject* root) {
  int count = 0;
  if (root == nullptr) return 0;
  for (const SceneObject* child : root->Children()) count += child->ActiveSelf() ? 1 : 0;
  return count;
}

// zoom: the view's half height in world units; the game starts at 5 (the ring where the
// attackers appear lies beyond the edges) and the player may zoom out to 10 (most of it shows).
void DrawCrowdedFrame(benchmark::State& state, bool software, float zoom) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Only the line that names the renderer is kept; the game's own lines would drown the figures.
  static std::string rendererName;
  rendererName.clear();
  const Log::Sink previous = Log::SetSink([](LogLevel, std::string_view line) {
    constexpr std::string_view prefix = "The window draws with ";
    if (line.substr(0, prefix.size()) == prefix) rendererName.assign(line.substr(prefix.size()));
  });
  {
    const BenchFolder folder(software ? "redoubt-bench-draw-software" : "redoubt-bench-draw-default");
    Options options;
    options.seed = 1;
    options.dataDirectory = folder.path.string();
    WindowRunSettings settings;
    settings.softwareRenderer = software;
    WindowGame game(options, SystemClock::Shared(), settings);
    if (!game.Start()) {
      state.SkipWithError("the window game cannot start here");
      Log::SetSink(previous);
      return;
    }
    for (int i = 0; i < 60; ++i) game.RunFrame(1.0 / 60.0);
    if (auto* camera = game.GetScene().FindComponent<CameraController>()) camera->ortographicSize = zoom;
    const Crowd crowd = bench::FillTheField(game.Game(), bench::Lives::Lasting);
    // A few frames for the shots to land: their damage numbers rise while the frames are drawn.
    for (int i = 0; i < 20; ++i) game.RunFrame(1.0 / 60.0);
    const SceneObject* texts = game.GetScene().FindByName("Floating Texts");
    // A steady frame should ask for no memory: the allocations of the measured frames, per frame.
    game.DrawAndPresent();
    const long long allocationsBefore = bench::Allocations();
    const long long mallocsBefore = bench::Mallocs();
    for (auto _ : state) {
      const auto started = std::chrono::steady_clock::now();
      game.DrawAndPresent();
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    const long long allocations = bench::Allocations() - allocationsBefore;
    const long long mallocs = bench::Mallocs() - mallocsBefore;
    const auto frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // Ours through operator new, and every block any library (SDL's drawing above all) asked of
    // the C library, ours among them.
    state.counters["new per frame"] = static_cast<double>(allocations) / frames;
    state.counters["malloc per frame"] = static_cast<double>(mallocs) / frames;
    state.counters["attackers"] = crowd.attackers;
    state.counters["shots"] = crowd.shots;
    state.counters["loot"] = crowd.loot;
    state.counters["floating texts"] = ActiveChildren(texts);
    state.counters["budget ms"] = kDrawBudgetMs;
    state.counters["zoom"] = zoom;
    state.SetLabel(rendererName.empty() ? "renderer unknown" : rendererName);
    game.Quit();
  }
  Log::SetSink(previous);
}

void BM_DrawCrowdedFrameSoftware(benchmark::State& state) { DrawCrowdedFrame(state, true, 5.0f); }
void BM_DrawCrowdedFrameDefault(benchmark::State& state) { DrawCrowdedFrame(state, false, 5.0f); }
void BM_DrawCrowdedFrameZoomedOutSoftware(benchmark::State& state) { DrawCrowdedFrame(state, true, 10.0f); }
void BM_DrawCrowdedFrameZoomedOutDefault(benchmark::State& state) { DrawCrowdedFrame(state, false, 10.0f); }

BENCHMARK(BM_DrawCrowdedFrameSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_DrawCrowdedFrameDefault)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_DrawCrowdedFrameZoomedOutSoftware)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_DrawCrowdedFrameZoomedOutDefault)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
