#pragma once
// The game's log: three levels, one line per call. By default lines go to standard error;
// a LogCapture (tests) or another sink can take them instead.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace redoubt {

enum class LogLevel { Information, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Information, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Replaces the sink and returns the previous one; an empty sink restores standard error.
  static Sink SetSink(Sink sink);
  // Information lines below this level are dropped before they reach the sink.
  static void SetMinimumLevel(LogLevel level);
};

// Collects every line written while it lives (nesting restores the previous sink).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<LogLine> lines;
  Log::Sink previous;
};

}  // namespace redoubt
