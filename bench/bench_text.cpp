// A screen's worth of labels per frame: 60 labels (headings with tags, wrapped descriptions,
// prices and amounts) on a 540 x 960 canvas drawn in software, with the heap allocations per frame
// counted. In the changing case 10 of them show a new number every frame, as the money and the
// damage numbers do; the labels' own re-reading of their tags is counted apart from the drawing.

#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "platform/ui/Text.h"
#include "platform/window/SoftwareCanvas.h"
#include "platform/window/TextRenderer.h"

namespace redoubt {
namespace {

constexpr int kLabels = 60;
constexpr int kChanging = 10;
// The window's default width against the 1080-unit reference.
constexpr float kPixelsPerUnit = 0.5f;

struct Screen {
  std::vector<std::unique_ptr<Text>> labels;
  std::vector<PixelRect> boxes;
};

Screen MakeScreen() {
  Screen screen;
  screen.labels.reserve(kLabels);
  for (int i = 0; i < kLabels; ++i) {
    std::string text;
    switch (i % 4) {
      case 0: text = "<b>Critical Chance</b> Lv. <color=yellow>" + std::to_string(i) + "</color>"; break;
      case 1: text = "Chance of a critical hit.\nChance: <color=yellow>1.5</color> % and more with every level"; break;
      case 2: text = "<color=#FFD040>" + std::to_string(1000 + i * 37) + "</color>"; break;
      default: text = "+5%"; break;
    }
    Text& label = *screen.labels.emplace_back(std::make_unique<Text>(text));
    label.SetColor(Color::White());
    label.SetFontSize(i % 4 == 1 ? 30.0f : 40.0f);
    const float row = static_cast<float>(i / 2);
    screen.boxes.push_back({i % 2 == 0 ? 10.0f : 280.0f, row * 31.0f, 250.0f, 30.0f});
  }
  return screen;
}

// The first kChanging labels show numbers that change every frame.
void ChangeNumbers(Screen& screen, long long frame) {
  for (int i = 0; i < kChanging; ++i) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, frame * 7919 + i * 104729).ptr;
    screen.labels[static_cast<std::size_t>(i)]->AssignText({digits, static_cast<std::size_t>(end - digits)});
  }
}

void DrawScreen(Screen& screen, TextRenderer& text) {
  for (std::size_t i = 0; i < screen.labels.size(); ++i) {
    text.Draw(screen.labels[i]->Runs(), screen.boxes[i], kPixelsPerUnit);
  }
}

void BM_TextScreen(benchmark::State& state) {
  const bench::QuietLog quiet;
  const bool changing = state.range(0) != 0;
  SoftwareCanvas canvas(540, 960);
  if (!canvas.Ok()) {
    state.SkipWithError("SDL cannot draw in memory here");
    return;
  }
  TextRenderer& text = canvas.Draw().Text();
  Screen screen = MakeScreen();
  long long frame = 0;
  // Warm up: every glyph in its texture, every buffer at its steady size.
  for (; frame < 120; ++frame) {
    if (changing) ChangeNumbers(screen, frame);
    DrawScreen(screen, text);
  }
  long long drawAllocations = 0;
  long long labelAllocations = 0;
  for (auto _ : state) {
    long long before = bench::Allocations();
    if (changing) {
      ChangeNumbers(screen, frame++);
      for (int i = 0; i < kChanging; ++i) benchmark::DoNotOptimize(screen.labels[static_cast<std::size_t>(i)]->Runs());
    }
    labelAllocations += bench::Allocations() - before;
    before = bench::Allocations();
    canvas.Draw().Clear(Color::Black());
    DrawScreen(screen, text);
    drawAllocations += bench::Allocations() - before;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs/frame (drawing)"] = static_cast<double>(drawAllocations) / iterations;
  state.counters["allocs/frame (labels' tags)"] = static_cast<double>(labelAllocations) / iterations;
  state.counters["faces"] = static_cast<double>(text.CachedFaces());
}
BENCHMARK(BM_TextScreen)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The number alone, as the money counter draws it: one short line that changes every frame.
void BM_ChangingNumber(benchmark::State& state) {
  const bench::QuietLog quiet;
  SoftwareCanvas canvas(540, 200);
  if (!canvas.Ok()) {
    state.SkipWithError("SDL cannot draw in memory here");
    return;
  }
  TextRenderer& text = canvas.Draw().Text();
  std::string amount;
  amount.reserve(32);
  long long value = 0;
  for (int i = 0; i < 60; ++i) text.DrawLine(std::to_string(i), {10.0f, 10.0f}, 32.0f, Color::White());
  const long long before = bench::Allocations();
  for (auto _ : state) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value += 7919).ptr;
    amount.assign(digits, end);
    text.DrawLine(amount, {10.0f, 10.0f}, 32.0f, Color::White());
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChangingNumber);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
