#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/window/SoftwareCanvas.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

// A screenshot run of the real game in a folder of its own. The test picks SDL's "dummy"
// driver, which the run accepts in place of "offscreen" and which loads no graphics libraries.
class ScreenshotRun : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  ScreenshotRun() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.seed = 3;
    options.seconds = 1.0;
    options.dataDirectory = (folder / "data").string();
  }

  // The player's settings with the view zoomed out to size 11, where the whole height of the
  // spawn ring is in the picture: further than a gesture can zoom, as a stored zoom may be.
  void ZoomOutToTheRing() const {
    fs::create_directories(*options.dataDirectory);
    std::ofstream(fs::path(*options.dataDirectory) / "settings.txt")
        << R"({"sound": true, "music": true, "debugMode": false, "powerSavingMode": false, "autoSave": true,)"
        << R"( "screenAlwaysOn": false, "scientificNotation": false, "redoubtRangeDisplayMode": 0,)"
        << R"( "cameraZoom": 11.0, "purchaseMultiplier": 0, "damageText": true, "pickupText": true,)"
        << R"( "experienceText": false, "cameraZoomSet": true})";
  }

  testing::ScratchFolder scratch;
  const fs::path folder = scratch.Path();
  Options options;
  FakeClock clock;
};

// Pixels of a part of the picture that are not the battlefield's background.
int Drawn(const SoftwareCanvas& picture, int left, int top, int right, int bottom, Rgba background) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += picture.Pixel(x, y) == background ? 0 : 1;
  }
  return count;
}

TEST_F(ScreenshotRun, WritesWhatTheWindowShowsAsAPngOfTheWindowsSize) {
  const fs::path file = folder / "shot.png";
  options.screenshotPath = file.string();
  ZoomOutToTheRing();
  // The scripted player closes the new game's welcome; with no money it buys nothing. It plays
  // by the strategy the command line names, in the window as headless.
  options.autoplay = true;
  options.autoplayStrategy = "value";
  LogCapture log;
  ASSERT_EQ(RunScreenshot(options, clock), 0);
  EXPECT_FALSE(log.Contains("settings")) << "the settings file is read as it stands";
  EXPECT_TRUE(log.Contains("Scripted player spends by the strategy value."));
  const auto picture = SoftwareCanvas::FromPng(file.string());
  ASSERT_NE(picture, nullptr) << "no readable PNG at " << file;
  EXPECT_EQ(picture->Width(), 540);
  EXPECT_EQ(picture->Height(), 960);

  const Rgba background = picture->Pixel(270, 700);  // between the Redoubt and the spawn ring
  EXPECT_EQ(background, (Rgba{13, 18, 23, 255}));
  // The Redoubt at the world origin, in the middle of the field the top bar and the strip over
  // the bottom menu's buttons leave free (57.5 pixels below the window's middle): most of a
  // small square is it.
  EXPECT_GT(Drawn(*picture, 255, 522, 285, 552, background), 30 * 30 * 9 / 10);
  // The money display in the top-left corner: a gold coin (left of x = 55), then the amount in
  // the same warm colour beside it. Each is counted on its own, so a missing amount shows.
  const auto gold = [&picture](int left, int right) {
    int count = 0;
    for (int y = 0; y < 70; ++y) {
      for (int x = left; x < right; ++x) {
        const Rgba pixel = picture->Pixel(x, y);
        count += pixel.r > 200 && pixel.g > 150 && pixel.b < 100 ? 1 : 0;
      }
    }
    return count;
  };
  EXPECT_GT(gold(0, 55), 300) << "the coin";
  EXPECT_GT(gold(55, 120), 20) << "the amount";
  // The spawn ring, 10 units below the Redoubt.
  EXPECT_GT(Drawn(*picture, 260, 905, 280, 925, background), 0);
}

// The colour of a shape as the window fills it.
Rgba Filled(float r, float g, float b) {
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
  return {byte(r), byte(g), byte(b), 255};
}

// Pixels of the battlefield below the top of the screen, away from the Redoubt in the
// middle, within a couple of steps of a colour.
int Near(const SoftwareCanvas& picture, Rgba colour) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 2; };
  int count = 0;
  for (int y = 310; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (std::abs(x - 270) < 50 && std::abs(y - 480) < 50) continue;
      const Rgba pixel = picture.Pixel(x, y);
      count += close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b) ? 1 : 0;
    }
  }
  return count;
}

// A wave in progress without a player: attackers walking in, the turret's shots on their way
// and the loot of those it killed lying where they fell. The colours are the templates' own: a
// plain walker's green, the turret shot's yellow and the money loot's gold.
//
// The game is one played for two minutes and quit: loading it places a few attackers close in,
// so the turret is busy from the first second. It fires once a second and its shot is out for
// about half of it; two and a half seconds in, one is on its way.
TEST_F(ScreenshotRun, AWaveInProgressShowsAttackersShotsAndLoot) {
  Options played = options;
  played.headless = true;
  played.seed = 1;
  played.seconds = 130.0;
  {
    LogCapture quiet;
    ASSERT_EQ(RunHeadless(played, clock), 0);
  }
  const fs::path file = folder / "battle.png";
  options.screenshotPath = file.string();
  options.seed = 1;
  options.seconds = 2.5;
  ZoomOutToTheRing();
  LogCapture log;
  ASSERT_EQ(RunScreenshot(options, clock), 0);
  EXPECT_TRUE(log.Contains("Loading the saved game."));
  const auto picture = SoftwareCanvas::FromPng(file.string());
  ASSERT_NE(picture, nullptr);
  const int walkers = Near(*picture, Filled(0.45f, 0.85f, 0.3f));
  const int shots = Near(*picture, Filled(1.0f, 0.9f, 0.4f));
  const int loot = Near(*picture, Filled(1.0f, 0.82f, 0.1f));
  // One walker's star is some 200 pixels (part of one may be under the interface), a shot some
  // 30, a coin some 130.
  EXPECT_GT(walkers, 100);
  EXPECT_GT(shots, 10);
  EXPECT_GT(loot, 100);
}

TEST_F(ScreenshotRun, AFileThatCannotBeWrittenIsAClearErrorAndExitCodeOne) {
  options.screenshotPath = (folder / "no such folder" / "shot.png").string();
  options.seconds = 0.1;
  LogCapture log;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunScreenshot(options, clock), 1);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("the screenshot cannot be written"), std::string::npos) << error;
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(*options.screenshotPath));
}

TEST_F(ScreenshotRun, AMissingFontFolderIsAClearStartUpErrorAndExitCodeOne) {
  options.screenshotPath = (folder / "shot.png").string();
  options.seconds = 0.1;
  options.fontDirectory = (folder / "no fonts").string();
  LogCapture log;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunScreenshot(options, clock), 1);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find((folder / "no fonts" / "DejaVuSans.ttf").string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(*options.screenshotPath));
}

}  // namespace
}  // namespace redoubt
