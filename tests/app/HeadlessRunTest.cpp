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
  EXPECT_FALSE(fs::exists(folder / "saveDataBackup.txt"));
  EXPECT_TRUE(log.Contains("Raising OnNewGameStarted."));

  log.Clear();
  ASSERT_EQ(Run(1.0), 0);
  std::vector<std::string> startUp;
  for (const LogLine& line : log.Lines()) {
    if (line.text.rfind("Raising ", 0) == 0) startUp.push_back(line.text);
  }
  EXPECT_EQ(startUp, (std::vector<std::string>{"Raising OnLoadGame.", "Raising OnLoadGameFinished.",
                                               "Raising OnOfflineProgressLoaded."}));
  EXPECT_TRUE(fs::exists(folder / "saveDataBackup.txt"));
  EXPECT_TRUE(fs::exists(folder / "settingsBackup.txt"));
}

TEST_F(HeadlessRun, ADamagedSaveIsSetAsideAndTheGameComesBackFromAnotherCopy) {
  ASSERT_EQ(Run(61.0), 0);  // an autosave, then the save on quit
  ASSERT_TRUE(fs::exists(folder / "autoSaveData.txt"));
  const std::string good = ReadFile(folder / "saveData.txt");
  std::ofstream(folder / "saveData.txt", std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);

  LogCapture log;
  ASSERT_EQ(Run(1.0), 0);
  EXPECT_TRUE(log.Contains("Message: Save file is damaged, progress restored from autoSaveData.txt."));
  EXPECT_TRUE(log.Contains("Raising OnLoadGame."));
  bool damagedCopyKept = false;
  for (const auto& entry : fs::directory_iterator(folder)) {
    damagedCopyKept |= entry.path().filename().string().rfind("saveDataDamaged_", 0) == 0;
  }
  EXPECT_TRUE(damagedCopyKept);
}

TEST_F(HeadlessRun, BadContentStopsStartUpWithExitCodeOne) {
  const fs::path content = folder / "content";
  fs::create_directories(content);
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
