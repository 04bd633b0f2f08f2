#include "app/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/FileStorage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "tests/EngineState.h"
#include "tests/app/ReadFile.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// getline drops the newline and adds no empty entry after the last one, so "a\nb\n" gives two
// lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsLogTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;

  testing::ScratchFolder scratch;
  const fs::path folder = scratch.Path();
  FakeClock clock{DateTime::FromLocal({2026, 1, 31, 14, 5, 9, 0}, 60)};
};

TEST_F(AnalyticsLogTest, AnEventIsOneJsonLineWithTheTimeTheNameAndItsEntry) {
  EXPECT_EQ(AnalyticsLog::Line(clock.Now(), "Wave Reached", "wave", 12),
            R"({"time": "31/01/2026 14:05:09+01:00", "event": "Wave Reached", "wave": 12})");

  // Whatever the names hold, the line stays one line of JSON that gives them back.
  struct Case {
    std::string event;
    std::string key;
    int value;
  };
  for (const Case& c : std::vector<Case>{{"Redoubt Level Reached", "level", -3},
                                         {"Say \"hi\"", "back\\slash", 2147483647},
                                         {"tab\tand\nbreak", "\x01", 0}}) {
    const std::string line = AnalyticsLog::Line(clock.Now(), c.event, c.key, c.value);
    // Checked apart from the parse, which would accept a newline between two tokens as plain white
    // space.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed.at("event"), c.event);
    EXPECT_EQ(parsed.at(c.key), c.value);
    EXPECT_EQ(parsed.at("time"), "31/01/2026 14:05:09+01:00");
  }
}

TEST_F(AnalyticsLogTest, EventsAreAppendedToWhatEarlierRunsLoggedAndDatedByTheGameClock) {
  const fs::path file = folder / AnalyticsLog::fileName;
  // The temporary stream closes at the end of this statement, so the earlier line is on disk
  // before the log opens the file.
  std::ofstream(file) << "{\"earlier\": 1}\n";
  {
    AnalyticsLog log(file, clock);
    log.CustomEvent("Wave Reached", "wave", 1);
    // 75 seconds take 14:05:09 to 14:06:24, the time expected in the last line.
    clock.Advance(Duration(75.0));
    log.CustomEvent("Wave Reached", "wave", 2);
    // Each line is on disk as soon as it is reported, not when the log closes.
    EXPECT_EQ(Lines(ReadFile(file)).size(), 3U);
  }
  const auto lines = Lines(ReadFile(file));
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0], "{\"earlier\": 1}");
  EXPECT_EQ(lines[1], R"({"time": "31/01/2026 14:05:09+01:00", "event": "Wave Reached", "wave": 1})");
  EXPECT_EQ(lines[2], R"({"time": "31/01/2026 14:06:24+01:00", "event": "Wave Reached", "wave": 2})");
}

TEST_F(AnalyticsLogTest, AFileThatCannotBeOpenedOrWrittenIsReportedOnceAndTheGameGoesOn) {
  struct Case {
    const char* what;
    fs::path file;
  };
  // The first two paths fail on opening. /dev/full opens normally and refuses the data when it is
  // written, so it covers the other way to fail.
  const std::vector<Case> cases = {
      {"a folder that does not exist", folder / "missing" / AnalyticsLog::fileName},
      {"a folder in the file's place", folder},
      {"a full disk", "/dev/full"},
  };
  for (const Case& c : cases) {
    // The device is missing on some platforms, where this case is skipped.
    if (c.file == "/dev/full" && !fs::exists(c.file)) continue;
    SCOPED_TRACE(c.what);
    // Set up before the log, so that a message from its constructor is counted too.
    LogCapture captured;
    AnalyticsLog log(c.file, clock);
    for (int wave = 1; wave <= 3; ++wave) log.CustomEvent("Wave Reached", "wave", wave);
    EXPECT_TRUE(log.Failed());
    EXPECT_EQ(captured.Count("The analytics log "), 1);
    // Three events still give one message in total, of whatever text; the assert also guards the
    // indexing below.
    ASSERT_EQ(captured.Lines().size(), 1U);
    EXPECT_EQ(captured.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(captured.Lines()[0].text.find(c.file.string()), std::string::npos);
  }
}

// The game's scene reports to the log beside the saves when its folder is on disk; an in-memory
// folder keeps none, so a test scene never writes into the working folder.
TEST_F(AnalyticsLogTest, TheGameSceneKeepsTheLogInItsDataFolder) {
  GameContent content;
  ASSERT_TRUE(content.Load(DefaultContentFolder()).Ok());
  {
    FileStorage storage(folder);
    GameScene game;
    Scene scene;
    ASSERT_TRUE(game.Build(scene, {content.store, clock, &storage}).Ok());
    ASSERT_NE(game.Analytics(), nullptr);
    game.Analytics()->CustomEvent("Wave Reached", "wave", 4);
    // Comparing the whole file also shows that building the scene logs no event of its own.
    EXPECT_EQ(Lines(ReadFile(folder / AnalyticsLog::fileName)),
              std::vector<std::string>{R"({"time": "31/01/2026 14:05:09+01:00", "event": "Wave Reached", "wave": 4})"});
  }
  FaultyStorage memory;
  GameScene game;
  Scene scene;
  ASSERT_TRUE(game.Build(scene, {content.store, clock, &memory}).Ok());
  EXPECT_EQ(game.Analytics(), nullptr);
}

}  // namespace
}  // namespace redoubt
