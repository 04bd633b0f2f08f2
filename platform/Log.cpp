/*
 * Lines below a process-wide minimum are dropped; the rest go to the installed sink or, without
 * one, to standard error. Captures swap themselves in as that sink, so nested ones must end in
 * reverse order.
 */
#include "platform/Log.h"

#include <cstdio>

namespace redoubt {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Information;
  return level;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Relies on the enum's ascending order: with Warning (1) as minimum, Information (0) is dropped.
  if (level < MinimumLevel()) return;
  if (CurrentSink()) {
    CurrentSink()(level, text);
    return;
  }
  // The precision bounds the read, because a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
  previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int count = 0;
  for (const LogLine& line : lines) {
    // Counts matching lines, so a fragment occurring twice in one line adds one.
    if (line.text.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace redoubt
