#include "platform/window/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Audio.h"
#include "platform/Log.h"

namespace redoubt {
namespace {

// The device opened beside the first frames: the frame loop goes on at once, learns the outcome
// at a later frame, and hears about a failure once, from its own thread's log.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }

  // Polls as the frame loop does until the opener has finished (or a generous while has passed).
  static void PollUntilSettled(AudioDevice& device, const LogCapture& log, bool expectOpen) {
    for (int frame = 0; frame < 2000; ++frame) {
      device.Poll();
      if (device.IsOpen() == expectOpen && (expectOpen || log.Contains("plays without sound"))) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(AudioDeviceTest, ABackgroundOpenOfAWorkingDeviceFeedsTheOutputOnceItIsDone) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio output;
  LogCapture log;
  AudioDevice device;
  device.OpenInBackground(output);
  PollUntilSettled(device, log, true);
  EXPECT_TRUE(device.IsOpen());
  EXPECT_TRUE(output.IsOpen());
  EXPECT_FALSE(log.Contains("plays without sound"));
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(output.IsOpen());
}

TEST_F(AudioDeviceTest, ABackgroundOpenThatFailsIsLoggedOnceByTheFrameLoopAndLeavesTheGameSilent) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio output;
  LogCapture log;
  AudioDevice device;
  device.OpenInBackground(output);
  PollUntilSettled(device, log, false);
  for (int frame = 0; frame < 10; ++frame) device.Poll();
  EXPECT_EQ(log.Count("The game plays without sound"), 1);
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(output.IsOpen());
}

TEST_F(AudioDeviceTest, ClosingWhileTheOpenerIsStillAtWorkWaitsForItAndLeavesNothingOpen) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio output;
  LogCapture log;
  {
    AudioDevice device;
    device.OpenInBackground(output);
    device.Close();
    EXPECT_FALSE(device.IsOpen());
  }
  EXPECT_FALSE(output.IsOpen());
  // And a device dropped without Close, mid-open, is as safe.
  { AudioDevice device; device.OpenInBackground(output); }
  EXPECT_FALSE(output.IsOpen());
}

}  // namespace
}  // namespace redoubt
