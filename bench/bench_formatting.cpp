// The cached big-number formatter against the uncached one on the same mix of amounts: floating
// damage numbers, pickups and currency totals from early to very late runs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/NumberFormatter.h"

namespace redoubt {
namespace {

// Fewer distinct five-digit keys than a cache holds, as in play: the same damage numbers and
// totals repeat from frame to frame.
std::vector<double> AmountMix() {
  std::mt19937 generator(20240601);
  std::uniform_int_distribution<int> damage(1, 400);
  std::uniform_real_distribution<double> pickup(0.5, 95.0);
  std::uniform_real_distribution<double> exponent(3.0, 60.0);
  std::vector<double> amounts;
  for (int i = 0; i < 512; ++i) {
    switch (i % 4) {
      case 0: amounts.push_back(damage(generator)); break;
      case 1: amounts.push_back(std::round(pickup(generator) * 100.0) / 100.0); break;
      case 2: amounts.push_back(std::pow(10.0, exponent(generator))); break;
      default: amounts.push_back(damage(generator) * 1000.0 + 0.5); break;
    }
  }
  return amounts;
}

template <std::string (*Format)(double, bool)>
void RunMix(benchmark::State& state) {
  NumberFormatter::ForceScientific = false;
  NumberFormatter::FormattedNumberCache.clear();
  const std::vector<double> amounts = AmountMix();
  std::size_t next = 0;
  for (auto _ : state) {
    std::string text = Format(amounts[next], false);
    benchmark::DoNotOptimize(text);
    next = (next + 1) % amounts.size();
  }
}

void BM_FormatBigNumber(benchmark::State& state) { RunMix<&NumberFormatter::FormatBigNumber>(state); }
void BM_FormatBigNumberInner(benchmark::State& state) {
  RunMix<&NumberFormatter::FormatBigNumberInner>(state);
}

BENCHMARK(BM_FormatBigNumber);
BENCHMARK(BM_FormatBigNumberInner);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
