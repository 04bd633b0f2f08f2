/*
 * Plays whole games through the headless runner on a fake clock and judges them from outside, by
 * exit code, by the files left in the data folder and by captured log lines. Within a test,
 * successive runs through the fixture's helper share one folder, so a later run starts from what
 * the earlier one saved. The tests depend on that order: a first run lays down the saves, then a
 * second loads them, whole or deliberately damaged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "tests/EngineState.h"
#include "tests/app/ReadFile.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Runs the real game on the real content in a fresh data folder of its own.
class HeadlessRun : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;

  int Run(double seconds) {
    Options options;
    options.headless = true;
    options.seconds = seconds;
    options.seed = 3;
    options.dataDirectory = folder.string();
    return RunHeadless(options, clock);
  }

  testing::ScratchFolder scratch;
  // Initialised from scratch, so it must stay declared after it.
  const fs::path folder = scratch.Path();
  FakeClock clock;
};

TEST_F(HeadlessRun, ANewGameAutosavesEveryMinuteAndSavesOnQuitThenLoadsNextTime) {
  LogCapture log;
  ASSERT_EQ(Run(130.0), 0);
  EXPECT_EQ(log.Count("Saved the game to"), 0) << "autosaves are not normal saves";
  // Two autosaves: the second one backed up the first.
  EXPECT_TRUE(fs::exists(folder / "autoSaveDataBackup.txt"));
  EXPECT_NE(ReadFile(folder / "autoSaveData.txt").find("\"newGame\": false"), std::string::npos);
  EXPECT_NE(ReadFile(folder / "saveData.txt").find("\"newGame\": false"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "settings.txt"));
  // The quit wrote the first normal save, so there was no older one to back up; the second run's
  // quit makes that backup.
  EXPECT_FALSE(fs::exists(folder / "saveDataBackup.txt"));
  EXPECT_TRUE(log.Contains("Raising OnNewGameStarted."));

  log.Clear();
  ASSERT_EQ(Run(1.0), 0);
  std::vector<std::string> startUp;
  for (const LogLine& line : log.Lines()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.text.rfind("Raising ", 0) == 0) startUp.push_back(line.text);
  }
  // Comparing the whole list fixes the order and also proves that OnNewGameStarted is not raised
  // when a save is loaded.
  EXPECT_EQ(startUp, (std::vector<std::string>{"Raising OnLoadGame.", "Raising OnLoadGameFinished.",
                                               "Raising OnOfflineProgressLoaded."}));
  EXPECT_TRUE(fs::exists(folder / "saveDataBackup.txt"));
  EXPECT_TRUE(fs::exists(folder / "settingsBackup.txt"));
}

// A balance run played today or next month is the same run when its clock starts at a given time.
TEST_F(HeadlessRun, AGivenStartTimeMakesTheRunTheSameWhenEverItIsPlayed) {
  LogCapture quiet;
  std::string saves[2];
  const DateTime wallClocks[2] = {DateTime::FromLocal({2027, 1, 4, 22, 0, 0, 0}, 0),
                                  DateTime::FromLocal({2027, 3, 9, 7, 30, 0, 0}, 60)};
  for (int i = 0; i < 2; ++i) {
    // A new folder for each pass; in a shared one the second run would load the first run's save.
    testing::ScratchFolder run;
    Options options;
    options.headless = true;
    options.seconds = 90;
    options.seed = 3;
    options.autoplay = true;
    options.dataDirectory = run.Path().string();
    options.startTime = DateTime::FromLocal({2027, 1, 1, 12, 0, 0, 0}, 0);
    FakeClock wall(wallClocks[i]);
    ASSERT_EQ(RunHeadless(options, wall), 0);
    saves[i] = ReadFile(run.Path() / "saveData.txt");
    // Noon plus 90 seconds gives 12:01:30, and the offset stays +00:00 even in the pass whose wall
    // clock is 60 minutes ahead of UTC.
    EXPECT_NE(saves[i].find("01/01/2027 12:01:30+00:00"), std::string::npos) << "the save is dated by the run's clock";
  }
  EXPECT_EQ(saves[0], saves[1]);
}

TEST_F(HeadlessRun, ADamagedSaveIsSetAsideAndTheGameComesBackFromAnotherCopy) {
  ASSERT_EQ(Run(61.0), 0);  // an autosave, then the save on quit
  ASSERT_TRUE(fs::exists(folder / "autoSaveData.txt"));
  const std::string good = ReadFile(folder / "saveData.txt");
  // The temporary stream closes at the end of this statement, so the halved save is on disk before
  // the next run reads it.
  std::ofstream(folder / "saveData.txt", std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);

  LogCapture log;
  ASSERT_EQ(Run(1.0), 0);
  EXPECT_TRUE(log.Contains("Message: Save file is damaged, progress restored from autoSaveData.txt."));
  EXPECT_TRUE(log.Contains("Raising OnLoadGame."));
  bool damagedCopyKept = false;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Only the start of the name is compared, so the test does not depend on what follows the
    // prefix.
    damagedCopyKept |= entry.path().filename().string().rfind("saveDataDamaged_", 0) == 0;
  }
  EXPECT_TRUE(damagedCopyKept);
}

TEST_F(HeadlessRun, BadContentStopsStartUpWithExitCodeOne) {
  const fs::path content = folder / "content";
  fs::create_directories(content);
  // The text "ten" stands where an IntVariable needs a number, so loading the content fails.
  std::ofstream(content / "broken.json") << "[{\"kind\": \"IntVariable\", \"name\": \"x\", \"InitialValue\": \"ten\"}]";
  Options options;
  options.headless = true;
  options.seconds = 1.0;
  options.dataDirectory = (folder / "data").string();
  options.contentDirectory = content.string();
  EXPECT_EQ(RunHeadless(options, clock), 1);
  EXPECT_FALSE(fs::exists(folder / "data" / "saveData.txt"));
}

}  // namespace
}  // namespace redoubt
