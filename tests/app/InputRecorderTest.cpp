#include "app/InputRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/WindowRunner.h"
#include "core/content/ContentStore.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/window/Window.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeListItemController.h"
#include "platform/ui/Button.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ReadFile.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

double Seconds(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

TEST(RecordedText, EveryFrameAndEveryPixelReadsBackAsItWas) {
  // Whole milliseconds, rounded down: frame 7 starts at 116.67 ms.
  EXPECT_EQ(FrameTimeText(0), "0.000");
  EXPECT_EQ(FrameTimeText(1), "0.016");
  EXPECT_EQ(FrameTimeText(7), "0.116");
  EXPECT_EQ(FrameTimeText(60), "1.000");
  EXPECT_EQ(FrameTimeText(216000), "3600.000");
  for (std::int64_t frame = 0; frame < 200000; ++frame) {
    ASSERT_EQ(InputFrameAt(Seconds(FrameTimeText(frame))), frame) << FrameTimeText(frame);
  }
  for (const std::int64_t frame : {59'999'999LL, 60'000'000LL}) {
    EXPECT_EQ(InputFrameAt(Seconds(FrameTimeText(frame))), frame);
  }
  // Every pixel of windows of several sizes, fractions of pixels (fingers, high-density
  // screens) and a pointer held beyond the window.
  for (const int size : {1, 333, 540, 960, 1080, 2400}) {
    std::vector<float> pixels;
    for (int p = -size; p < 2 * size; ++p) pixels.push_back(static_cast<float>(p));
    for (const float p : {0.5f, 12.25f, 333.333f, -0.75f}) pixels.push_back(p);
    for (const float pixel : pixels) {
      const std::string text = FractionText(pixel, size);
      ASSERT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr) * size), pixel) << text << " of " << size;
    }
  }
}

// A window of 200 x 400 pixels: frames of events as the window hands them to the game.
struct Frame {
  std::int64_t frame;
  std::vector<WindowEvent> events;
};

WindowEvent At(WindowEventKind kind, float x, float y) { return WindowEvent(kind, {x, y}); }
WindowEvent Key(const std::string& name) {
  WindowEvent event(WindowEventKind::KeyDown, {});
  event.key = name;
  return event;
}
WindowEvent Wheel(float x, float y, float steps) {
  WindowEvent event(WindowEventKind::Wheel, {x, y});
  event.wheel = steps;
  return event;
}
WindowEvent Finger(WindowEventKind kind, long long id, float x, float y) {
  WindowEvent event(kind, {x, y});
  event.finger = id;
  return event;
}

class RecordedFile : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 400;

  // Records the frames (every frame from 0 to the last given, most of them empty) and returns
  // the file's text.
  std::string Record(const std::vector<Frame>& frames, const RecordedRun& run) {
    InputRecorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.Open(path.string(), error)) << error;
    recorder.WriteHeader(run);
    std::size_t next = 0;
    const std::int64_t last = frames.empty() ? 0 : frames.back().frame;
    for (std::int64_t frame = 0; frame <= last + 2; ++frame) {
      static const std::vector<WindowEvent> none;
      const bool due = next < frames.size() && frames[next].frame == frame;
      recorder.Record(frame, due ? frames[next++].events : none, kWidth, kHeight);
    }
    recorder.Finish();
    EXPECT_FALSE(recorder.Failed());
    return ReadFile(path);
  }

  testing::ScratchFolder scratch;
  const fs::path path = scratch.Path() / "session.txt";
};

TEST_F(RecordedFile, EveryKindOfEventComesBackFromTheScriptOnItsFrameInItsOrder) {
  using K = WindowEventKind;
  const std::vector<Frame> frames = {
      // A tap: down as the last event of a frame, up as the first of the next, in one place.
      {3, {At(K::PointerMoved, 50, 60), At(K::PointerDown, 50, 60)}},
      {4, {At(K::PointerUp, 50, 60), Key("Escape")}},
      // A press held over several frames, moving out of the window and back.
      {10, {At(K::PointerDown, 10, 20)}},
      {11, {At(K::PointerMoved, -30, 20), At(K::PointerMoved, -60, 25)}},
      {13, {At(K::PointerMoved, 199, 399)}},
      {14, {At(K::PointerUp, 199, 399)}},
      // Down and up on the next frame, but somewhere else: no tap.
      {20, {At(K::PointerDown, 100, 100)}},
      {21, {At(K::PointerUp, 101, 100)}},
      // A key before the up on the next frame: no tap either, the order stays.
      {30, {At(K::PointerDown, 40, 40)}},
      {31, {Key("AC Back"), At(K::PointerUp, 40, 40)}},
      {40, {Wheel(100, 200, -3.0f), Wheel(100, 200, 0.25f)}},
      {41, {Finger(K::FingerDown, 7, 80.5f, 90.25f), Finger(K::FingerDown, -2, 120, 130)}},
      {42, {Finger(K::FingerMoved, 7, 70, 90), Finger(K::FingerUp, -2, 121, 131)}},
      {50, {At(K::FocusLost, 0, 0), At(K::FocusGained, 0, 0), At(K::Minimized, 0, 0), At(K::Restored, 0, 0),
            At(K::EnteringBackground, 0, 0), At(K::EnteredForeground, 0, 0)}},
      // A tap on the frame before the quit; nothing after the quit is played.
      {60, {At(K::PointerDown, 5, 5)}},
      {61, {At(K::PointerUp, 5, 5), At(K::Quit, 0, 0), Key("Escape")}},
  };
  RecordedRun run;
  run.seed = 4294967295u;
  run.clockStart = DateTime::FromLocal({2026, 3, 29, 1, 30, 0, 250}, 120);
  run.width = kWidth;
  run.height = kHeight;
  run.startingSave = StartingSaveIdentity(scratch.Path() / "no data yet");
  const std::string text = Record(frames, run);

  const InputScriptParse parsed = ParseInputScript(text, "session.txt", scratch.Path());
  ASSERT_TRUE(parsed.Ok()) << parsed.error << "\n" << text;
  const RecordedRun& read = parsed.script.recorded;
  EXPECT_EQ(read.seed, run.seed);
  ASSERT_TRUE(read.clockStart.has_value());
  EXPECT_EQ(read.clockStart->utc, run.clockStart->utc);
  EXPECT_EQ(read.clockStart->utcOffsetMinutes, 120);
  EXPECT_EQ(read.width, kWidth);
  EXPECT_EQ(read.height, kHeight);
  EXPECT_EQ(read.startingSave, run.startingSave);

  // The lines a player can read: the two taps and the key as a script writes them.
  EXPECT_NE(text.find("0.050 tap 0.25 0.15\n0.066 key Escape\n"), std::string::npos) << text;
  EXPECT_NE(text.find("0.166 down 0.05 0.05\n0.183 move -0.15 0.05\n"), std::string::npos) << text;
  EXPECT_NE(text.find("1.000 tap 0.025 0.0125\n1.016 quit\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("quit\n1.016 key"), std::string::npos) << "nothing follows the quit";

  std::vector<std::pair<std::int64_t, WindowEvent>> expected;
  for (const Frame& frame : frames) {
    for (const WindowEvent& event : frame.events) {
      expected.emplace_back(frame.frame, event);
      if (event.kind == K::Quit) break;
    }
  }
  const std::vector<InputStep> steps = InputTimeline(parsed.script, kWidth, kHeight);
  ASSERT_EQ(steps.size(), expected.size()) << text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& [frame, event] = expected[i];
    EXPECT_EQ(steps[i].frame, frame);
    if (event.kind == K::Quit) {
      EXPECT_EQ(steps[i].kind, InputStep::Kind::Quit);
      continue;
    }
    ASSERT_EQ(steps[i].kind, InputStep::Kind::Event);
    EXPECT_EQ(steps[i].event.kind, event.kind);
    EXPECT_EQ(steps[i].event.key, event.key);
    EXPECT_EQ(steps[i].event.wheel, event.wheel);
    EXPECT_EQ(steps[i].event.finger, event.finger);
    if (event.kind < K::PointerDown) continue;
    EXPECT_EQ(steps[i].event.pixel.x, event.pixel.x);
    EXPECT_EQ(steps[i].event.pixel.y, event.pixel.y);
  }
}

TEST_F(RecordedFile, WhatNoLineCanHoldIsNotedAndTheRestStillPlays) {
  using K = WindowEventKind;
  RecordedRun run;
  run.width = kWidth;
  run.height = kHeight;
  const std::string text = Record(
      {
          {1, {Key(""), Key("#"), Key("Keypad #"), Key("Escape")}},
          // A touchpad's finest turn is written as the finest a line takes.
          {2, {Wheel(10, 10, -0.001f)}},
          {5, {At(K::PointerDown, 10, 10)}},  // never let go before the end
      },
      run);
  const InputScriptParse parsed = ParseInputScript(text, "session.txt", scratch.Path());
  ASSERT_TRUE(parsed.Ok()) << parsed.error << "\n" << text;
  const std::vector<InputAction>& actions = parsed.script.actions;
  ASSERT_EQ(actions.size(), 3u) << text;
  EXPECT_EQ(actions[0].key, "Escape");
  EXPECT_FLOAT_EQ(actions[1].wheelSteps, -0.01f);
  EXPECT_EQ(actions[2].kind, InputActionKind::Down) << "a press not let go is written as a down";
  EXPECT_NE(text.find("# 0.016: a key went down whose name a script line cannot hold"), std::string::npos) << text;
  EXPECT_NE(text.find("# the wheel turned by -0.001 steps here"), std::string::npos) << text;
}

TEST(RecordedLines, BadRecordedLinesAndHeadersNameTheLineAndTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 down 0.5", "line 1: down needs X Y; y is missing"},
      {"1 move 2.5 0", "line 1: the x \"2.5\" is not a fraction of the window from -1 to 2"},
      {"1 up 0 0 0", "line 1: up takes X Y; \"0\" is one too many"},
      {"1 finger wiggle 1 0 0", "line 1: finger needs down, move or up, the finger's number and X Y, not \"wiggle\""},
      {"1 finger down one 0 0", "line 1: the finger's number \"one\" is not a whole number"},
      {"1 finger up 1 0", "line 1: finger needs down, move or up, the finger's number and X Y; y is missing"},
      {"1 window shake", "line 1: window needs blur, focus, minimize, restore, background or foreground"},
      // One pointer: a tap or drag cannot start while a recorded press holds it, nor a recorded
      // press begin inside a tap.
      {"1 down 0.5 0.5\n2 tap 0.5 0.5", "line 2: the tap at 2 comes while the pointer is held down since line 1"},
      {"1 down 0.5 0.5\n2 move 0.6 0.5\n3 drag 0 0 1 1 1", "line 3: the drag at 3 comes while the pointer is held"},
      {"1 tap 0.5 0.5\n1 down 0.5 0.5", "line 2: the down at 1 comes while the tap of line 1 is still down"},
      {"#: seed -1", "line 1: the recorded seed is not a whole number"},
      {"#: seed 4294967296", "line 1: the recorded seed"},
      {"\n#: frame-time 1/30", "line 2: the recording was made at a frame time of 1/30 s; this game plays 1/60"},
      {"#: clock soon 0", "line 1: the recorded clock needs microseconds"},
      {"#: clock 0 1500", "line 1: the recorded clock needs microseconds"},
      {"#: window 0 960", "line 1: the recorded window needs its width and height in pixels, from 1 to 16384"},
      {"#: window 540", "line 1: the recorded window"},
  };
  for (const Case& c : cases) {
    const InputScriptParse parsed = ParseInputScript(c.text, "input.txt", "/");
    EXPECT_FALSE(parsed.Ok()) << c.text;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << parsed.error;
  }
  // What a window may send: ups and moves with nothing held, a second down, a press right after
  // a tap's release, and header keys a later game may add.
  EXPECT_TRUE(ParseInputScript("#: later-key anything\n1 move 0.1 0.1\n1 up 0.1 0.1\n2 down 0 0\n2 down 1 1\n3 up 1 1\n"
                               "4 tap 0.5 0.5\n4.016 down 0.5 0.5\n# a comment\n",
                               "input.txt", "/")
                  .Ok());
}

TEST(StartingSave, TheSameFilesGiveTheSameIdentityAndAChangedOneAnother) {
  testing::ScratchFolder scratch;
  const fs::path a = scratch.Path() / "a";
  const fs::path b = scratch.Path() / "b";
  fs::create_directories(a);
  EXPECT_EQ(StartingSaveIdentity(a),
            "saveData.txt=none saveDataBackup.txt=none settings.txt=none settingsBackup.txt=none");
  std::ofstream(a / "saveData.txt") << "{\"saveCounter\": 1}";
  std::ofstream(a / "settings.txt") << "{}";
  fs::copy(a, b);
  EXPECT_EQ(StartingSaveIdentity(a), StartingSaveIdentity(b));
  std::ofstream(b / "settings.txt") << "{ }";
  EXPECT_NE(StartingSaveIdentity(a), StartingSaveIdentity(b));
  EXPECT_NE(StartingSaveIdentity(a).find("saveDataBackup.txt=none"), std::string::npos);
}

// A short session played in the window the way a player plays it (the events go through the
// window's own event path, as the window hands them over), recorded, then played again by
// --input on a copy of the data folder as it was before the session.
class RecordedSession : public ::testing::Test {
 protected:
  testing::EngineStateReset engineState;
  RecordedSession() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }

  void SetUp() override {
    LogCapture quiet;
    Window probe;
    WindowSettings settings;
    settings.softwareRenderer = true;
    if (!probe.Open(settings)) GTEST_SKIP() << "no window can open here: " << probe.Error();
  }

  Options OptionsFor(const fs::path& data) const {
    Options options;
    options.dataDirectory = data.string();
    return options;
  }

  // The game the session starts from: a few seconds played and saved at the quit.
  void PlayAStartingGame() {
    Options options = OptionsFor(recordedData);
    options.seed = 11;
    WindowGame game(options, clock, WindowRunSettings{.maxFrames = std::nullopt, .softwareRenderer = true});
    ASSERT_TRUE(game.Start());
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(game.RunFrame(kInputFrameTime));
    game.Quit();
  }

  // One frame with these events handed over as the window hands over its own.
  void Frame(WindowGame& game, std::initializer_list<WindowEvent> events = {}) {
    for (const WindowEvent& event : events) game.Inject(event);
    ASSERT_TRUE(game.RunFrame(kInputFrameTime));
  }
  void Frames(WindowGame& game, int count) {
    for (int i = 0; i < count; ++i) Frame(game);
  }
  void Tap(WindowGame& game, Vector2 pixel) {
    Frame(game, {WindowEvent(WindowEventKind::PointerDown, pixel)});
    Frame(game, {WindowEvent(WindowEventKind::PointerUp, pixel)});
  }
  std::optional<Vector2> CentreOf(WindowGame& game, const SceneObject& object) {
    const PixelRect* box = game.Ui().BoxOf(object);
    return box != nullptr ? std::optional<Vector2>(box->Centre()) : std::nullopt;
  }

  // The loot on the field, where it is drawn.
  std::vector<Vector2> LootPixels(WindowGame& game) {
    std::vector<Vector2> pixels;
    for (const SceneObject* drop : game.GetScene().FindAllWithTag("Drop")) {
      if (!drop->ActiveInHierarchy()) continue;
      const Vector2 pixel = game.View().WorldToPixel({drop->Position().x, drop->Position().y});
      // A coin under the interface is left alone: a tap there presses what is drawn over it.
      if (pixel.x > 0 && pixel.y > 0 && pixel.x < game.WindowWidth() && pixel.y < game.WindowHeight() &&
          !game.Ui().OverUi(pixel)) {
        pixels.push_back(pixel);
      }
    }
    return pixels;
  }

  testing::ScratchFolder scratch;
  const fs::path recordedData = scratch.Path() / "recorded";
  const fs::path replayedData = scratch.Path() / "replayed";
  const fs::path recording = scratch.Path() / "session.txt";
  FakeClock clock;
};

TEST_F(RecordedSession, TheReplayOfARecordedSessionEndsInTheSameSaveFiles) {
  LogCapture quiet;
  PlayAStartingGame();
  fs::copy(recordedData, replayedData);
  int levelBefore = 0;
  int levelAfter = 0;
  int lootTapped = 0;
  {
    Options options = OptionsFor(recordedData);
    options.seed = 23;
    WindowGame game(options, clock, WindowRunSettings{.maxFrames = std::nullopt, .softwareRenderer = true});
    game.OpenAtSize(360, 640);
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(recording.string(), error)) << error;
    const RecordedRun run = PrepareRecording(game, options, clock);
    ASSERT_TRUE(game.Start());
    StartRecording(game, recorder, run);
    const float w = static_cast<float>(game.WindowWidth());
    const float h = static_cast<float>(game.WindowHeight());
    Frames(game, 30);
    // A minute of battle: every half second each coin on the field is tapped.
    for (int round = 0; round < 120; ++round) {
      for (const Vector2 pixel : LootPixels(game)) {
        Tap(game, pixel);
        ++lootTapped;
      }
      Frames(game, 20);
      if (round == 40) {
        // A drag across the field, a hover and a wheel turn.
        Frame(game, {WindowEvent(WindowEventKind::PointerDown, {0.2f * w, 0.4f * h})});
        for (int step = 1; step <= 10; ++step) {
          Frame(game, {WindowEvent(WindowEventKind::PointerMoved, {(0.2f + 0.06f * step) * w, 0.4f * h})});
        }
        Frame(game, {WindowEvent(WindowEventKind::PointerUp, {0.8f * w, 0.4f * h})});
        Frame(game, {WindowEvent(WindowEventKind::PointerMoved, {0.5f * w, 0.5f * h})});
        WindowEvent wheel(WindowEventKind::Wheel, {0.5f * w, 0.45f * h});
        wheel.wheel = -1.5f;
        Frame(game, {wheel});
      }
    }
    // The bottom menu, and the first upgrade bought with the coins collected.
    const SceneObject* menuButton = game.GetScene().FindByName("Upgrades Button");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(CentreOf(game, *menuButton).has_value());
    Tap(game, *CentreOf(game, *menuButton));
    Frames(game, 20);
    UpgradeListItemController* entry = nullptr;
    for (SceneObject* child : game.GetScene().FindByName("Panel Content")->Children()) {
      auto* controller = child->GetComponent<UpgradeListItemController>();
      if (controller != nullptr && child->ActiveInHierarchy() && controller->upgradeData != nullptr) {
        entry = controller;
        break;
      }
    }
    ASSERT_NE(entry, nullptr) << "no upgrade entry is shown";
    levelBefore = entry->upgradeData->Level;
    const std::optional<Vector2> buy = CentreOf(game, entry->upgradeButton->Object());
    ASSERT_TRUE(buy.has_value());
    Tap(game, *buy);
    Frames(game, 5);
    levelAfter = entry->upgradeData->Level;
    WindowEvent escape(WindowEventKind::KeyDown, {});
    escape.key = "Escape";
    Frame(game, {escape});
    Frames(game, 30);
    // The player closes the window.
    game.Inject(WindowEvent(WindowEventKind::Quit, {}));
    EXPECT_FALSE(game.RunFrame(kInputFrameTime));
    recorder.Finish();
    ASSERT_FALSE(recorder.Failed());
  }
  EXPECT_GT(lootTapped, 5);
  EXPECT_EQ(levelAfter, levelBefore + 1) << "the session buys an upgrade";
  const std::string script = ReadFile(recording);
  for (const char* line : {" tap ", " down ", " move ", " up ", " wheel ", " key Escape", " quit", "#: seed 23",
                           "#: window 360 640"}) {
    EXPECT_NE(script.find(line), std::string::npos) << line;
  }

  // The replay on another day's wall clock: the recording's own clock counts.
  FakeClock later(clock.Now() + Duration(86400.0 + 3600.0));
  Options replay = OptionsFor(replayedData);
  replay.inputScriptPath = recording.string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunInputScript(replay, later, {}), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("the replay will go its own way"), std::string::npos) << said;

  for (const char* name : {"saveData.txt", "saveDataBackup.txt", "settings.txt"}) {
    SCOPED_TRACE(name);
    const std::string recorded = ReadFile(recordedData / name);
    EXPECT_FALSE(recorded.empty());
    EXPECT_EQ(ReadFile(replayedData / name), recorded);
  }
}

TEST_F(RecordedSession, AReplayOnAnotherSaveOrSeedSaysItWillGoItsOwnWay) {
  LogCapture quiet;
  fs::create_directories(replayedData);
  std::ofstream(replayedData / "settings.txt") << "{}";
  std::ofstream(recording) << "#: seed 3\n#: save saveData.txt=none saveDataBackup.txt=none settings.txt=none "
                              "settingsBackup.txt=none\n0.1 quit\n";
  Options replay = OptionsFor(replayedData);
  replay.inputScriptPath = recording.string();
  replay.seed = 4;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunInputScript(replay, clock, {}), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the recording was made with the seed 3, not 4"), std::string::npos) << said;
  EXPECT_NE(said.find("does not hold the game the recording began with"), std::string::npos) << said;
}

}  // namespace
}  // namespace redoubt
