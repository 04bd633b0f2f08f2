#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/window/SoftwareCanvas.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

// A screenshot run of the real game in a folder of its own. The test picks SDL's "dummy"
// driver, which the run accepts in place of "offscreen" and which loads no graphics libraries.
class ScreenshotRun : public ::testing::Test {
 protected:
  ScreenshotRun()
      : folder(fs::path(::testing::TempDir()) /
               ("redoubt-screenshot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.seed = 3;
    options.seconds = 1.0;
    options.dataDirectory = (folder / "data").string();
  }
  ~ScreenshotRun() override { fs::remove_all(folder); }

  fs::path folder;
  Options options;
  SystemClock clock;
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
  LogCapture log;
  ASSERT_EQ(RunScreenshot(options, clock), 0);
  const auto picture = SoftwareCanvas::FromPng(file.string());
  ASSERT_NE(picture, nullptr) << "no readable PNG at " << file;
  EXPECT_EQ(picture->Width(), 540);
  EXPECT_EQ(picture->Height(), 960);

  const Rgba background = picture->Pixel(270, 700);  // between the Redoubt and the spawn ring
  EXPECT_EQ(background, (Rgba{13, 18, 23, 255}));
  // The Redoubt at the world origin, the middle of the window: most of a small square is it.
  EXPECT_GT(Drawn(*picture, 255, 465, 285, 495, background), 30 * 30 * 9 / 10);
  // The panels along the top hold text and widgets: many pixels, in more than one colour.
  EXPECT_GT(Drawn(*picture, 0, 0, 540, 150, background), 540 * 150 / 4);
  int titleText = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 540; ++x) {
      const Rgba pixel = picture->Pixel(x, y);
      titleText += pixel.r > 200 && pixel.g > 180 && pixel.b < 140 ? 1 : 0;
    }
  }
  EXPECT_GT(titleText, 50) << "the panels' titles";
  // The spawn ring, 10 units below the Redoubt.
  EXPECT_GT(Drawn(*picture, 260, 905, 280, 925, background), 0);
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

}  // namespace
}  // namespace redoubt
