#include "app/WindowRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/window/Window.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The real game in a window that exists only in memory, drawn in software, in a data folder of
// its own.
class WindowRun : public ::testing::Test {
 protected:
  WindowRun()
      : folder(fs::path(::testing::TempDir()) / ("redoubt-window-" + std::string(::testing::UnitTest::GetInstance()
                                                                        ->current_test_info()
                                                                        ->name()))) {
    fs::remove_all(folder);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  ~WindowRun() override { fs::remove_all(folder); }

  void SetUp() override {
    LogCapture quiet;
    Window probe;
    WindowSettings settings;
    settings.softwareRenderer = true;
    if (!probe.Open(settings)) GTEST_SKIP() << "no window can open here: " << probe.Error();
  }

  int Run(std::int64_t frames) {
    Options options;
    options.seed = 5;
    options.dataDirectory = folder.string();
    WindowRunSettings settings;
    settings.maxFrames = frames;
    settings.softwareRenderer = true;
    return RunWindow(options, clock, settings);
  }

  fs::path folder;
  SystemClock clock;
};

TEST_F(WindowRun, AFewDrawnFramesStartANewGameAndTheEndSavesItForTheNextStart) {
  LogCapture log;
  ASSERT_EQ(Run(6), 0);
  EXPECT_TRUE(log.Contains("The window draws with software."));
  EXPECT_TRUE(log.Contains("Raising OnNewGameStarted."));
  EXPECT_NE(ReadFile(folder / "saveData.txt").find("\"newGame\": false"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "settings.txt"));

  log.Clear();
  ASSERT_EQ(Run(3), 0);
  EXPECT_TRUE(log.Contains("Raising OnLoadGame."));
}

TEST_F(WindowRun, BadContentStopsBeforeTheWindowOpens) {
  const fs::path content = folder / "content";
  fs::create_directories(content);
  std::ofstream(content / "broken.json") << "[ {";
  Options options;
  options.dataDirectory = (folder / "data").string();
  options.contentDirectory = content.string();
  LogCapture log;
  EXPECT_EQ(RunWindow(options, clock, {1, true}), 1);
  EXPECT_FALSE(log.Contains("The window draws with"));
  EXPECT_FALSE(fs::exists(folder / "data" / "saveData.txt"));
}

}  // namespace
}  // namespace redoubt
