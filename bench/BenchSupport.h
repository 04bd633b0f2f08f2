#pragma once
// What the benchmarks of the real game share: a log that stays quiet and a data folder of
// their own.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Log.h"

namespace redoubt::bench {

// Lines written by the game would drown the figures; the sink drops them without allocating.
class QuietLog {
 public:
  QuietLog() : previous(Log::SetSink([](LogLevel, std::string_view) {})) {}
  ~QuietLog() { Log::SetSink(previous); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  Log::Sink previous;
};

// A data folder of its own: made fresh and empty under the temporary folder with a name no other
// run has (two benchmark runs at once, or a test run, never share one), removed at the end.
struct BenchFolder {
  explicit BenchFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::filesystem::path path;
};

}  // namespace redoubt::bench
