#pragma once
// The game's usage analytics, kept on the device: one JSON line per event appended to
// "analytics.log" in the data folder, {"time": "...", "event": "Wave Reached", "wave": 12}.
// Nothing is sent anywhere. The file is opened at the first event and kept open; every line is
// flushed at once, so a crash loses nothing already reported. A file that cannot be opened or
// written is reported once and the log then stays quiet: a full disk never stops the game.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/interfaces/IAnalytics.h"

namespace redoubt {

class Clock;
struct DateTime;

class AnalyticsLog final : public IAnalytics {
 public:
  static inline const std::string fileName = "analytics.log";

  // Appends to the file at path; events are dated by clock (the game's, which a headless run
  // drives with the game time).
  AnalyticsLog(std::filesystem::path path, const Clock& clock);
  ~AnalyticsLog() override;
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  void CustomEvent(std::string_view eventName, std::string_view key, int value) override;

  // The line an event is kept as, without its line break.
  static std::string Line(const DateTime& time, std::string_view eventName, std::string_view key, int value);
  // Whether the log has given up after a failure.
  bool Failed() const { return failed; }

 private:
  void Fail(const std::string& what);

  std::filesystem::path path;
  const Clock& clock;
  std::FILE* file = nullptr;
  bool failed = false;
  std::string line;  // reused for every event
};

}  // namespace redoubt
