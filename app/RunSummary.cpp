/*
 * Turns a game's frames into one CSV row per run by polling. The constructor opens the file and
 * looks up the variables; Observe then compares the fall counter with the last one seen and, when
 * it differs, writes the run that ended and starts the next. Finish writes the run still open. All
 * rows go through Row, and after a failed write file is null, so later rows are skipped while the
 * counting goes on.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/content/ContentStore.h"
#include "platform/Log.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {

namespace {

// A null pointer passes through every dynamic_cast as null, so an asset that was not found reads
// as 0, like one of another type.
double NumberOf(const DataAsset* value) {
  if (const auto* d = dynamic_cast<const DoubleVariable*>(value)) return d->RuntimeValue;
  if (const auto* f = dynamic_cast<const FloatVariable*>(value)) return f->RuntimeValue;
  if (const auto* i = dynamic_cast<const IntVariable*>(value)) return i->RuntimeValue;
  return 0.0;
}

std::string NumberText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// Game seconds to the millisecond: the frame time's float adds noise in the digits beyond.
std::string SecondsText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace

std::filesystem::path RunsFileFor(const std::filesystem::path& reportPath) {
  std::filesystem::path runs = reportPath;
  return runs.replace_extension(".runs.csv");
}

RunSummary::RunSummary(const ContentStore& content, const std::filesystem::path& where)
    : wave(content.Find<IntVariable>("currentWave")),
      falls(content.Find<IntVariable>("prestigedTimes")),
      medals(content.Find<CurrencyData>("Prestige Medals")),
      medalsCollected(content.FindAsset("Prestige Medals Collected")),
      moneyCollected(content.FindAsset("Money Collected")),
      path(where.string()) {
  file = std::fopen(path.c_str(), "w");
  // The header is flushed at once, so a file that cannot take text is noticed here and not at the
  // first fall.
  if (!file || std::fprintf(file, "%s\n", header) < 0 || std::fflush(file) != 0) {
    Log::Error("The runs file " + path + " cannot be written (" + std::strerror(errno) + "); the game goes on without it.");
    if (file) std::fclose(file);
    file = nullptr;
    failed = true;
  }
}

RunSummary::~RunSummary() {
  if (file) std::fclose(file);
}

void RunSummary::Observe(double seconds) {
  const int fallsNow = falls ? falls->RuntimeValue : 0;
  if (!started) {
    // A loaded game may have fallen before; its runs are counted from here.
    started = true;
    fallsSeen = fallsNow;
  }
  const double moneyNow = NumberOf(moneyCollected);
  // When the statistic drops it has started again, so the new value counts whole: readings of 100,
  // 150 and 20 add 100, 50 and 20, which makes 170.
  money += moneyNow >= lastMoney ? moneyNow - lastMoney : moneyNow;
  lastMoney = moneyNow;
  // The reset of a fall puts the wave back in the same frame: the wave it fell on was seen in
  // the frames before.
  if (fallsNow != fallsSeen) {
    fallsSeen = fallsNow;
    Row(seconds, true);
    ++run;
    runStart = seconds;
    recordWave = 0;
  }
  // Taken after the fall check, so the wave read on the frame of a fall counts for the new run,
  // whose record was just set to 0.
  recordWave = std::max(recordWave, wave ? wave->RuntimeValue : 0);
}

void RunSummary::Finish(double seconds) {
  // A second call adds no row, so the open run is written once.
  if (finished) return;
  finished = true;
  Row(seconds, false);
}

void RunSummary::Row(double endSeconds, bool fell) {
  if (!file) return;
  const double medalsNow = medals && medals->Value() ? NumberOf(medals->Value()) : 0.0;
  const std::string row = std::to_string(run) + "," + SecondsText(runStart) + "," + SecondsText(endSeconds) + "," +
                          std::to_string(recordWave) + "," + (fell ? "1" : "0") + "," + NumberText(medalsNow) + "," +
                          NumberText(NumberOf(medalsCollected)) + "," +
                          NumberText(money) + "\n";
  if (std::fputs(row.c_str(), file) < 0 || std::fflush(file) != 0) {
    Log::Error("The runs file " + path + " cannot be written (" + std::strerror(errno) + "); the game goes on without it.");
    std::fclose(file);
    file = nullptr;
    failed = true;
  }
}

}  // namespace redoubt
