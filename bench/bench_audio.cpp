// Making the game's sounds, as the window does at start-up before its first frame: the battle
// theme (a loop of sixteen beats laid note by note) and every effect the content names.

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClips.h"
#include "platform/AudioMusic.h"

namespace redoubt {
namespace {

void BM_SynthesiseBattleTheme(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    const std::vector<float> theme = SynthesiseBattleTheme(Audio::kSampleRate);
    samples = theme.size();
    benchmark::DoNotOptimize(theme.data());
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseBattleTheme)->Unit(benchmark::kMillisecond);

// The clips of content/sounds.json.
void BM_SynthesiseEffects(benchmark::State& state) {
  constexpr std::string_view clips[] = {"attacker hit", "attacker death", "redoubt hit", "shield hit", "turret shot",
                                        "explosion",    "coin",           "crystal",     "button select",
                                        "toggle select"};
  for (auto _ : state) {
    for (std::string_view clip : clips) benchmark::DoNotOptimize(SynthesiseClip(clip, Audio::kSampleRate).data());
  }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
