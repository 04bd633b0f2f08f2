// The window front end and a game put in place of its own: the window's clipboard carries the
// export, and a replaced game ends the window's run so that the game starts again on the new save.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/WindowRunner.h"
#include "core/IntVariable.h"
#include "core/content/ContentStore.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/window/Window.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"
#include "session/SavesPanelController.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ReadFile.h"

namespace redoubt {
namespace {

// Each test plays real games from one options object, so every game it builds shares the same seed
// and scratch data folder. That folder is the only thing passed on from a game that has ended to
// the next.
class WindowGameReplaced : public ::testing::Test {
 protected:
  // Declared first so that it is built before the other members and destroyed after them.
  testing::EngineStateReset engineState;
  WindowGameReplaced() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.seed = 5;
    options.dataDirectory = scratch.String();
    settings.softwareRenderer = true;
  }
  // The probe window closes when this returns, before the test body opens a window of its own.
  void SetUp() override {
    LogCapture quiet;
    Window probe;
    WindowSettings software;
    software.softwareRenderer = true;
    if (!probe.Open(software)) GTEST_SKIP() << "no window can open here: " << probe.Error();
  }
  static SavesPanelController& Saves(WindowGame& game) {
    return *game.GetScene().FindByName("Saves Panel")->GetComponent<SavesPanelController>();
  }
  static int Wave(WindowGame& game) { return game.Game().Content()->Find<IntVariable>("currentWave")->RuntimeValue; }

  testing::ScratchFolder scratch;
  Options options;
  WindowRunSettings settings;
  FakeClock clock;
  LogCapture log;
};

TEST_F(WindowGameReplaced, TheExportGoesOnTheWindowsClipboardAndAReplacedGameEndsTheRunForANewStart) {
  SaveData other;
  other.version = SaveSystem::GameVersion();
  // A game that has already begun, to be loaded rather than started anew.
  other.newGame = false;
  other.wave = 31;
  other.maxWave = 31;
  {
    WindowGame game(options, clock, settings);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunFrame(1.0 / 60.0));
    ASSERT_TRUE(Clipboard::Current().Available());
    ASSERT_TRUE(Saves(game).Export());
    // The export must match the save file on disk byte for byte.
    EXPECT_EQ(Clipboard::Current().Text(), redoubt::testing::ReadFile(scratch / SaveSystem::saveDataPath));

    ASSERT_TRUE(Saves(game).Import(SaveJsonWriter::Write(other), "a test"));
    // Import itself succeeds while the old game still exists; the next frame reports the end by
    // returning false.
    EXPECT_FALSE(game.RunFrame(1.0 / 60.0)) << "the run ends for the game to start again";
    EXPECT_TRUE(game.GameReplaced());
  }
  EXPECT_FALSE(Clipboard::Current().Available()) << "the clipboard goes with its window";
  WindowGame next(options, clock, settings);
  ASSERT_TRUE(next.Start());
  ASSERT_TRUE(next.RunFrame(1.0 / 60.0));
  // Wave 31 was set only in the imported save, so it must have come through the shared folder.
  EXPECT_EQ(Wave(next), 31);
  EXPECT_FALSE(next.GameReplaced());
}

}  // namespace
}  // namespace redoubt
