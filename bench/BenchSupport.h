#pragma once
// What the benchmarks of the real game share: a log that stays quiet and a data folder of
// their own.

#include <filesystem>
#include <string_view>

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

// A data folder of its own, empty at the start and removed at the end.
struct BenchFolder {
  explicit BenchFolder(const char* name) : path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::filesystem::path path;
};

}  // namespace redoubt::bench
