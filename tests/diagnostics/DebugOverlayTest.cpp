#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "core/EventManager.h"
#include "diagnostics/DebugController.h"
#include "diagnostics/DebugTextController.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/SettingData.h"

namespace redoubt {
namespace {

// Counts the one-second waits that have run out. The wait runs on game time, so the count shows
// how far the time scale sped it up.
struct Ticker : Component {
  int ticks = 0;
  TimedRoutine Tick() {
    for (;;) {
      co_await WaitSeconds{1.0f};
      ++ticks;
    }
  }
  void OnEnabled() override { StartRoutine(Tick()); }
};

class DebugOverlayTest : public ::testing::Test {
 protected:
  DebugOverlayTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& debug = scene.CreateObject("Debug");
    textObject = &scene.CreateObject("Debug Text", &debug);
    text = &textObject->AddComponent<Text>();
    figures = &textObject->AddComponent<DebugTextController>(
        DebugTextController::Definition{.fpsText = text, .renderPace = &pace});
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    // Slot 2 is wired to button5 below.
    for (Button*& button : buttons) button = &scene.CreateObject("Button", &debug).AddComponent<Button>();
    controller = &debug.AddComponent<DebugController>(DebugController::Definition{
        .debugText = textObject, .button1 = buttons[0], .button2 = buttons[1], .button5 = buttons[2]});
  }

  void LoadSettings(bool debugMode) {
    settings.DebugMode(debugMode);
    EventManager::TriggerEvent(Event::OnLoadSettings, EventParam(EventValue(static_cast<DataAsset*>(&settings))));
  }

  // Declared before scene, so it is destroyed after it: the text component holds a pointer to it.
  RenderPace pace;
  Scene scene;
  SettingData settings{"settings"};
  SceneObject* textObject = nullptr;
  Text* text = nullptr;
  DebugTextController* figures = nullptr;
  Button* buttons[3] = {};
  DebugController* controller = nullptr;
};

TEST_F(DebugOverlayTest, LoadedSettingsShowOrHideTheTextAndAllThreeButtons) {
  LoadSettings(false);
  EXPECT_FALSE(textObject->ActiveSelf());
  for (Button* button : buttons) EXPECT_FALSE(button->Object().ActiveSelf());
  LoadSettings(true);
  EXPECT_TRUE(textObject->ActiveSelf());
  for (Button* button : buttons) EXPECT_TRUE(button->Object().ActiveSelf());
}

TEST_F(DebugOverlayTest, TheFiveButtonRunsEveryTimerFiveTimesAsFast) {
  auto& ticker = scene.CreateObject("Spawner").AddComponent<Ticker>();
  LoadSettings(true);
  buttons[2]->Press();
  EXPECT_EQ(scene.GetTime().timeScale, 5.0f);
  for (int i = 0; i < 60; ++i) scene.RunFrame(1.0f / 60.0f);  // one real second
  // At scale 5 the 60 frames cover five seconds of game time, enough for five waits.
  EXPECT_EQ(ticker.ticks, 5);
  buttons[0]->Press();
  EXPECT_EQ(scene.GetTime().timeScale, 1.0f);
}

TEST_F(DebugOverlayTest, TheTextShowsTheFiguresOfTheLastFrames) {
  pace.renderFrameInterval = 2;
  pace.targetFrameRate = 60;
  buttons[1]->Press();  // time scale 2
  for (int i = 0; i < 31; ++i) scene.RunFrame(0.02f);
  const std::string shown = text->GetText();
  EXPECT_NE(shown.find("UFPS: 50 (20ms)\n"), std::string::npos) << shown;
  // Every other frame is drawn, each counting time scale / frame time = 100: on average 50 over
  // the half second of game time since the last refresh (an odd count of frames shifts it).
  const std::size_t rfpsAt = shown.find("RFPS: ");
  ASSERT_NE(rfpsAt, std::string::npos) << shown;
  // The offset 6 skips "RFPS: ", and stoi stops at the first character that is not part of the
  // number.
  const int rfps = std::stoi(shown.substr(rfpsAt + 6));
  // Frames of 0.04 s game time pass the half second after 13 of them, with 6 or 7 drawn: 600 / 13
  // is about 46 and 700 / 13 about 54.
  EXPECT_GE(rfps, 46);
  EXPECT_LE(rfps, 54);
  // Eff FPS is the target 60 divided by the interval 2. Delta T stays at the unscaled 0.02
  // although the time scale is 2.
  EXPECT_NE(shown.find("Rend Frm Intrvl: 2\nTime scale: 2\nEff FPS: 30\nDelta T: 0.02"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" KB\n"), std::string::npos);
}

// The kernel's own word for the resident set, in KB.
std::uint64_t ResidentKilobytesFromStatus() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6));
  }
  return 0;
}

// "Mem:" is what the game holds in memory, not its address space: under the sanitizers the two
// are a hundred megabytes against terabytes, without them still several times apart.
TEST_F(DebugOverlayTest, TheMemoryFigureIsTheResidentSetInKilobytes) {
  scene.RunFrame(0.02f);
  const std::string shown = text->GetText();
  const std::size_t at = shown.find("Mem: ");
  ASSERT_NE(at, std::string::npos) << shown;
  const std::uint64_t figure = std::stoull(shown.substr(at + 5));
  const std::uint64_t resident = ResidentKilobytesFromStatus();
  ASSERT_GT(resident, 0u) << "no VmRSS line in /proc/self/status";
  // Read a moment apart: the set may have grown or shrunk by a little in between.
  EXPECT_GT(figure, resident / 2) << shown;
  EXPECT_LT(figure, resident * 2) << shown;
}

}  // namespace
}  // namespace redoubt
