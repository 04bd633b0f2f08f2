#include "app/WindowRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameContent.h"
#include "battle/combat/SoundData.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "app/GameScene.h"
#include "core/BoolVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/window/PointerRouter.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"
#include "session/SettingData.h"
#include "tests/EngineState.h"
#include "tests/app/ReadFile.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// The real game in a window that exists only in memory, drawn in software, in a data folder of
// its own.
class WindowRun : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  WindowRun() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }

  // A skip in SetUp keeps the test body from running, so the tests need no check of their own. The
  // probe closes when SetUp returns, before RunWindow opens its window.
  void SetUp() override {
    LogCapture quiet;
    Window probe;
    WindowSettings settings;
    settings.softwareRenderer = true;
    if (!probe.Open(settings)) GTEST_SKIP() << "no window can open here: " << probe.Error();
  }

  // Each call is a complete run from start to end and gives RunWindow's exit code. Calls within a
  // test share the folder, so a second one finds what the first saved. The frame limit ends the
  // run, as nobody is there to close the window.
  int Run(std::int64_t frames) {
    Options options;
    options.seed = 5;
    options.dataDirectory = folder.string();
    WindowRunSettings settings;
    settings.maxFrames = frames;
    settings.softwareRenderer = true;
    return RunWindow(options, clock, settings);
  }

  testing::ScratchFolder scratch;
  const fs::path folder = scratch.Path();
  FakeClock clock;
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

// Clears environment variables for one test and puts them back afterwards.
class ClearedEnvironment {
 public:
  // Names must not repeat: a second entry would record the variable as already unset and, restored
  // last, leave it so.
  explicit ClearedEnvironment(std::vector<std::string> names) {
    for (std::string& name : names) {
      const char* value = std::getenv(name.c_str());
      // The value is copied before the variable is unset, because getenv's pointer may not outlive
      // that. No value marks a variable that was not set, which differs from one set to an empty
      // text.
      saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      ::unsetenv(name.c_str());
    }
  }
  // Runs on a skip or a failed assertion too, so later tests get the environment back.
  ~ClearedEnvironment() {
    for (const auto& [name, value] : saved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(WindowVideoDrivers, DriversThatShowNothingAreLeftOutOfSdlsOwnChoice) {
  EXPECT_EQ(VisibleVideoDrivers({"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"}), "x11,wayland,KMSDRM");
  EXPECT_EQ(VisibleVideoDrivers({"offscreen", "dummy"}), "");
  EXPECT_FALSE(ShowsNoWindow("x11"));
  EXPECT_TRUE(ShowsNoWindow("offscreen"));
}

// SDL would fall back to drawing off screen by itself, and the game would run where nobody
// sees it.
TEST(WindowVideoDrivers, WithoutADisplayTheWindowModeSaysSoAndSuggestsAHeadlessRun) {
  const ClearedEnvironment noDisplay({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  {
    LogCapture quiet;
    Window probe;
    WindowSettings settings;
    settings.softwareRenderer = true;
    if (probe.Open(settings) && !ShowsNoWindow(probe.VideoDriver())) {
      GTEST_SKIP() << "a display is reachable here without DISPLAY or WAYLAND_DISPLAY: " << probe.VideoDriver();
    }
  }
  const testing::ScratchFolder scratch;
  const fs::path folder = scratch / "data";
  Options options;
  options.dataDirectory = folder.string();
  FakeClock clock;
  LogCapture log;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunWindow(options, clock, {3, true}), 1);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("no window can be opened: there is no display"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless --seconds N"), std::string::npos) << error;
  EXPECT_FALSE(log.Contains("Raising OnNewGameStarted."));
  EXPECT_FALSE(fs::exists(folder / "saveData.txt"));
}

// The real game's scene after its first frame, with the options and bonus windows shown, on an
// in-memory data folder. No display is needed for this.
class WindowPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content.Load(DefaultContentFolder()).Ok());
    ASSERT_TRUE(game.Build(scene, {content.store, clock, &storage}).Ok());
    scene.RunFrame(1.0f / 60.0f);
    // Each opens from its top-bar button, which shows the live state on its toggles; the
    // second to open keeps the first waiting, so the first is shown again by hand and each test
    // can reach either.
    for (const char* button : {"Options Button", "Bonus Button"}) {
      SceneObject* open = scene.FindByName(button);
      ASSERT_NE(open, nullptr) << button;
      ASSERT_TRUE(open->GetComponent<Button>()->Press()) << button;
    }
    scene.FindByName("Options Panel")->FindChild("Options Window")->SetActive(true);
    // The windows' opening motion ends, so they are drawn at their own size.
    for (int i = 0; i < 15; ++i) scene.RunFrame(1.0f / 60.0f);
  }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  // Declared last and so destroyed first, while the content, clock and storage it was built on
  // still exist.
  Scene scene;
};

// The widgets the window draws are the game's own: a click on a drawn toggle reaches the game's
// flags and settings. Until the interface is laid out, the test gives each toggle of a panel a
// row of its own and draws that panel alone.
TEST_F(WindowPanels, ClicksOnTheDrawnWidgetsOfTheRealBattlefieldChangeTheGame) {
  // Gives what the router answers to the release. Failures are added by hand because the ASSERT
  // macros can only return from void functions.
  const auto click = [&](const char* panelName, const char* label) {
    SceneObject* panel = scene.FindByName(panelName);
    if (panel == nullptr) {
      ADD_FAILURE() << "no " << panelName;
      return false;
    }
    float top = 0.0f;
    for (SceneObject* row : panel->Children()) {
      // A row that has its own rectangle keeps it; the others are stacked 100 units apart, 0 to
      // 100, 100 to 200 and on, so that no two of them overlap.
      if (row->GetComponent<RectTransform>() == nullptr) {
        row->AddComponent<RectTransform>(Vector2{0, 0}, Vector2{1, 0}, Vector2{0, top}, Vector2{0, top + 100});
      }
      top += 100;
    }
    UiRenderer ui;
    ui.Layout(panel, {0, 0, 540, 960});
    const SceneObject* row = panel->FindChild(label);
    const PixelRect* box = row != nullptr ? ui.BoxOf(*row) : nullptr;
    if (box == nullptr) {
      ADD_FAILURE() << "no drawn widget labelled " << label;
      return false;
    }
    PointerRouter pointer;
    // One router sees both events, as a click is a press and a release at the same spot and it has
    // to remember the first.
    pointer.Handle({WindowEventKind::PointerDown, box->Centre()}, ui, 960);
    return pointer.Handle({WindowEventKind::PointerUp, box->Centre()}, ui, 960);
  };
  BoolVariable& doubleResources = *content.store.Find<BoolVariable>("doubleResources");
  SettingData& settings = *content.store.Find<SettingData>("settings");
  const bool resourcesBefore = doubleResources.RuntimeValue;
  const bool soundBefore = settings.Sound();
  EXPECT_TRUE(click("Bonus Window", "Double Resources"));
  EXPECT_TRUE(click("Options Window", "Sound"));
  EXPECT_NE(doubleResources.RuntimeValue, resourcesBefore);
  EXPECT_NE(settings.Sound(), soundBefore);
}

// The window lays the interface out afresh for every drawn frame: every change a frame can make
// reaches the screen and the pointer.
TEST_F(WindowPanels, TheInterfaceOfTheRealBattlefieldFollowsEveryChangeBetweenFrames) {
  const SceneObject* ui = scene.FindByName("UI");
  ASSERT_NE(ui, nullptr);
  SceneObject& sound = *scene.FindByName("Sound");
  SceneObject& bonusPanel = *scene.FindByName("Bonus Window");
  sound.AddComponent<RectTransform>(Vector2{0, 0}, Vector2{0, 0}, Vector2{0, 0}, Vector2{200, 100});
  UiRenderer drawn;
  const PixelRect screen{0, 0, 540, 960};
  drawn.Layout(ui, screen);
  ASSERT_NE(drawn.BoxOf(sound), nullptr);
  // 200 x 100 interface units at half scale, as the window is 540 wide; at 1080 x 1920 below the
  // same widget measures 200 x 100 pixels.
  EXPECT_EQ(*drawn.BoxOf(sound), (PixelRect{0, 0, 100, 50}));

  sound.SetActive(false);
  // BoxOf and WidgetAt answer from the latest Layout, so each change is followed by a new one
  // before it is checked.
  drawn.Layout(ui, screen);
  EXPECT_EQ(drawn.BoxOf(sound), nullptr) << "a hidden widget";
  sound.SetActive(true);
  sound.GetComponent<Toggle>()->SetEnabled(false);
  drawn.Layout(ui, screen);
  // The middle of the 100 x 50 box. Something else may lie there, so only the toggle itself is
  // ruled out.
  EXPECT_NE(drawn.WidgetAt({50, 25}), sound.GetComponent<Toggle>()) << "a switched-off widget";
  sound.GetComponent<Toggle>()->SetEnabled(true);
  bonusPanel.SetActive(false);
  drawn.Layout(ui, screen);
  ASSERT_NE(bonusPanel.FindChild("Double Resources"), nullptr);
  EXPECT_EQ(drawn.BoxOf(*bonusPanel.FindChild("Double Resources")), nullptr) << "a hidden panel";
  bonusPanel.SetActive(true);
  drawn.Layout(ui, {0, 0, 1080, 1920});
  EXPECT_EQ(*drawn.BoxOf(sound), (PixelRect{0, 0, 200, 100})) << "a larger window";
}

// The game's sounds as the content authors them, on an open output with their clips made.
class WindowSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content.Load(DefaultContentFolder()).Ok());
    shot = content.store.Find<SoundData>("turretShotSound");
    ASSERT_NE(shot, nullptr);
    settings = content.store.Find<SettingData>("settings");
    audio.Reset();
    audio.AddClip(shot->clip, std::vector<float>(100, 0.1f));
    audio.SetOpen(true);
  }
  void TearDown() override { audio.Reset(); }

  GameContent content;
  SoundData* shot = nullptr;
  SettingData* settings = nullptr;
  Audio& audio = Audio::Current();
  // Play is given no scene; its players turn up in this one, and its RunFrame switches off those
  // that have ended.
  Scene scene;
};

TEST_F(WindowSounds, ASoundPlaysOnAPlayerUnderTheSharedContainerOnlyWhileSoundIsOn) {
  ASSERT_EQ(shot->settingData, settings) << "every sound reads the live settings";
  SceneObject* player = shot->Play();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Name(), "Audio Source");
  ASSERT_NE(player->Parent(), nullptr);
  EXPECT_EQ(player->Parent()->Name(), "Audio Sources");
  EXPECT_TRUE(player->GetComponent<AudioSource>()->IsPlaying());
  EXPECT_EQ(audio.VoicesPlaying(), 1);

  settings->Sound(false);
  // With sound off Play gives null and starts nothing, but a sound that is already playing goes
  // on.
  EXPECT_EQ(shot->Play(), nullptr);
  EXPECT_EQ(audio.VoicesPlaying(), 1) << "nothing more started";
}

TEST_F(WindowSounds, APlayerWhoseSoundEndedIsUsedAgainSoShotAfterShotMakesNoNewObjects) {
  SceneObject* first = shot->Play();
  // Nothing has been mixed yet, so the first sound is still playing and its player is not free.
  SceneObject* second = shot->Play();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second) << "two sounds at once need two players";
  std::vector<float> mix(200, 0.0f);
  audio.Mix(mix);
  // Mixing ends the sounds, and the frame after it switches their players off; both steps are
  // needed before a player is free again.
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(first->ActiveSelf()) << "done, switched off";
  // Counted once both players exist, so twenty more shots have to manage with these two.
  const std::size_t objects = scene.ObjectCount();
  for (int i = 0; i < 20; ++i) {
    SceneObject* again = shot->Play();
    EXPECT_TRUE(again == first || again == second);
    audio.Mix(mix);
    scene.RunFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(WindowSounds, WithTheOutputClosedNothingPlaysAndThePlayersStillComeBack) {
  audio.SetOpen(false);
  // A closed output differs from sound switched off: Play still hands out a player, but it does
  // not start and the next frame takes it back.
  SceneObject* player = shot->Play();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->GetComponent<AudioSource>()->IsPlaying());
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(player->ActiveSelf());
  EXPECT_EQ(shot->Play(), player);
}

}  // namespace
}  // namespace redoubt
