#pragma once
// The runs of a headless game, one row each, for balance tables: a run ends when the Redoubt
// falls (the prestige's reset) and the next begins. Written beside the --report file as
// NAME.runs.csv (RunsFileFor): its number, its start and end in game seconds, the highest wave it
// reached, whether it ended in a fall, and at its end the medals in hand, the medals collected
// and the money collected so far (over every run). A row is written at each fall and the last one at the quit, so a
// run cut short keeps the rows of its falls.

#include <cstdio>
#include <filesystem>
#include <string>

namespace redoubt {

class ContentStore;
class CurrencyData;
class DataAsset;
class IntVariable;

// "runs/seed1.csv" -> "runs/seed1.runs.csv"; a name without an extension gains ".runs.csv".
std::filesystem::path RunsFileFor(const std::filesystem::path& reportPath);

class RunSummary {
 public:
  static inline const char* const header = "run,startSeconds,endSeconds,recordWave,fell,medals,medalsCollected,moneyCollected";

  // Reads the wave, the falls, the medals and the money collected from the game's content.
  RunSummary(const ContentStore& content, const std::filesystem::path& path);
  ~RunSummary();
  RunSummary(const RunSummary&) = delete;
  RunSummary& operator=(const RunSummary&) = delete;

  // After each frame, at that many seconds of game time.
  void Observe(double seconds);
  // The end of the game: the run under way is written.
  void Finish(double seconds);
  // The file could not be written (opened, or a row added); the reason is in the log.
  bool Failed() const { return failed; }

 private:
  void Row(double endSeconds, bool fell);

  const IntVariable* wave = nullptr;
  const IntVariable* falls = nullptr;
  const CurrencyData* medals = nullptr;
  const DataAsset* medalsCollected = nullptr;
  const DataAsset* moneyCollected = nullptr;
  std::string path;
  std::FILE* file = nullptr;
  bool failed = false;
  bool finished = false;
  bool started = false;
  int run = 1;
  int fallsSeen = 0;
  int recordWave = 0;
  double runStart = 0.0;
  double lastMoney = 0.0;
  double money = 0.0;  // over every run: the statistic may start again with a run
};

}  // namespace redoubt
