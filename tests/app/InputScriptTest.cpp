/*
 * Checks the text scripts that feed timed input to the game, from parsing to playing them in the
 * real one. ParseInputScript turns text into actions or a single error, InputTimeline spreads
 * those actions over numbered frames as window events, and PlayInputScript and RunInputScript
 * drive a game with them. Sixty frames make a second throughout, so expected frame numbers follow
 * from the script's times. The parser and timeline tests need no window, while the InputScriptRun
 * tests start a game under a dummy video driver, keep its files in a scratch folder and judge it
 * by its scene, log, error output, exit code and saved files.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/WindowRunner.h"
#include "core/EventManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/window/SoftwareCanvas.h"
#include "platform/window/Window.h"
#include "tests/EngineState.h"
#include "tests/app/ReadFile.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

TEST(InputScriptParser, ReadsEveryActionBetweenCommentsAndBlankLines) {
  // The sample mixes in the spacing a hand-written file may have: leading spaces, a tab between
  // words, a trailing comment and a CRLF ending. The \r must not stick to the last word, or
  // "0.4\r" would no longer read as a duration. The second argument names the script in errors,
  // the third is the folder that relative picture paths start from.
  const InputScriptParse parsed = ParseInputScript(
      "# opens the shop\n"
      "\n"
      "2.5 tap 0.50 0.93   # the shop button\n"
      "  3.0\tdrag 0.2 0.5 0.8 0.5 0.4\r\n"
      "4 wheel 0.5 0.5 -3\n"
      "5.0 key AC Back\n"
      "6.0 screenshot shots/shop#2.png  # after the tap\n"
      "6.0 screenshot /tmp/absolute.png\n"
      "7.0 quit\n",
      "input.txt", "/home/player/scripts");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  const std::vector<InputAction>& actions = parsed.script.actions;
  ASSERT_EQ(actions.size(), 7u);

  EXPECT_EQ(actions[0].kind, InputActionKind::Tap);
  EXPECT_EQ(actions[0].line, 3);
  EXPECT_DOUBLE_EQ(actions[0].atSeconds, 2.5);
  EXPECT_FLOAT_EQ(actions[0].from.x, 0.5f);
  EXPECT_FLOAT_EQ(actions[0].from.y, 0.93f);

  EXPECT_EQ(actions[1].kind, InputActionKind::Drag);
  EXPECT_FLOAT_EQ(actions[1].from.x, 0.2f);
  EXPECT_FLOAT_EQ(actions[1].to.x, 0.8f);
  EXPECT_FLOAT_EQ(actions[1].to.y, 0.5f);
  EXPECT_DOUBLE_EQ(actions[1].durationSeconds, 0.4);

  EXPECT_EQ(actions[2].kind, InputActionKind::Wheel);
  EXPECT_FLOAT_EQ(actions[2].wheelSteps, -3.0f);
  EXPECT_EQ(actions[3].key, "AC Back") << "a key's name may hold spaces";
  // A '#' inside a word is part of it; relative pictures go beside the script.
  EXPECT_EQ(actions[4].path, fs::path("/home/player/scripts/shots/shop#2.png"));
  EXPECT_EQ(actions[5].path, fs::path("/tmp/absolute.png"));
  EXPECT_EQ(actions[6].kind, InputActionKind::Quit);
  EXPECT_EQ(actions[6].line, 9);
}

TEST(InputScriptParser, RejectsABadLineNamingTheFileTheLineAndTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"1 tap 0.5 0.5\n2 tap 0.5 0.5\n\n3.5 tap 0.1 0.1\n3.0 tap 0.5 0.5\n",
       "input.txt line 5: the time 3.0 comes before the line above"},
      {"soon tap 0.5 0.5", "input.txt line 1: the time \"soon\" is not a number of seconds of 0 or more"},
      {"-1 tap 0.5 0.5", "line 1: the time \"-1\" is not a number"},
      {"1e300 quit", "line 1: the time 1e300 is beyond the longest run"},
      {"# nothing yet\n2", "line 2: a time needs an action after it"},
      {"2 click 0.5 0.5", "line 1: \"click\" is not an action: tap, drag, wheel, key, screenshot or quit"},
      {"2 tap 0.5", "line 1: tap needs X Y; y is missing"},
      {"2 tap 1.5 0.5", "line 1: the x \"1.5\" is not a fraction of the window from 0 to 1"},
      {"2 tap 0.5 -0.1", "line 1: the y \"-0.1\""},
      {"2 tap 0.5 0.5 0.5", "line 1: tap takes X Y; \"0.5\" is one too many"},
      {"2 drag 0.2 0.5 0.8", "line 1: drag needs X1 Y1 X2 Y2 SECONDS; y2 is missing"},
      {"2 drag 0.2 0.5 0.8 half 1", "line 1: the y2 \"half\""},
      {"2 drag 0.2 0.5 0.8 0.5 0", "line 1: the drag's duration \"0\" is not a number of seconds above 0"},
      {"2 drag 0.2 0.5 0.8 0.5", "line 1: drag needs X1 Y1 X2 Y2 SECONDS; the duration is missing"},
      // A drag moves once a frame, so its length is bounded: a minute is 3600 moves.
      {"2 drag 0.2 0.5 0.8 0.5 60.5",
       "line 1: the drag's duration \"60.5\" is not a number of seconds above 0 and up to 60"},
      {"2 drag 0.2 0.5 0.8 0.5 1e6", "line 1: the drag's duration \"1e6\""},
      {"2 wheel 0.5 0.5 0", "line 1: the wheel's steps \"0\""},
      // As a float 1e-50 is no turn at all.
      {"2 wheel 0.5 0.5 1e-50",
       "line 1: the wheel's steps \"1e-50\" are not a number from 0.01 to 1000 up (positive) or down (negative)"},
      {"2 wheel 0.5 0.5 -0.009", "line 1: the wheel's steps \"-0.009\""},
      {"2 wheel 0.5 0.5 1000.5", "line 1: the wheel's steps \"1000.5\""},
      {"2 wheel 0.5 0.5", "line 1: wheel needs X Y STEPS; the steps are missing"},
      {"2 key", "line 1: key needs the key's name"},
      {"2 screenshot   # where?", "line 1: screenshot needs a file name"},
      {"2 quit now", "line 1: quit takes nothing; \"now\" is one too many"},
      {"2 quit\n3 tap 0.5 0.5", "line 2: nothing can follow the quit on line 1"},
      // One pointer: a second press while the first is down would lift it halfway.
      {"1 drag 0.2 0.5 0.8 0.5 0.5\n1.2 tap 0.5 0.5", "line 2: the tap at 1.2 comes while the drag of line 1 is still down"},
      {"1 tap 0.5 0.5\n1 tap 0.6 0.6", "line 2: the tap at 1 comes while the tap of line 1 is still down"},
  };
  for (const Case& c : cases) {
    const InputScriptParse parsed = ParseInputScript(c.text, "input.txt", "/scripts");
    EXPECT_FALSE(parsed.Ok()) << c.text;
    // The name, the line and the field are looked for as one run of text, so a correct field
    // reported on the wrong line still fails here.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << parsed.error;
  }
  // The finest and the largest turns a wheel line may ask.
  EXPECT_TRUE(ParseInputScript("1 wheel 0.5 0.5 0.01\n2 wheel 0.5 0.5 -1000\n3 drag 0 0 1 1 60", "input.txt", "/").Ok());
  // A key at the same time as a press does not use the pointer.
  EXPECT_TRUE(ParseInputScript("1 tap 0.5 0.5\n1 key Escape\n1.1 tap 0.5 0.5", "input.txt", "/").Ok());
}

// A binary file given as a script: its bytes reach the terminal only as \xNN, never raw, and a
// long word is cut short. Text in UTF-8 stays as written.
TEST(InputScriptParser, UnprintableBytesOfABadLineAreShownEscaped) {
  struct Case {
    // Unlike the table above, this one holds std::string, because a const char* would end at the
    // zero byte inside one of the inputs and could not hold the words built with std::string(n,
    // 'x').
    std::string text;
    std::string error;
  };
  // The length 8 in the second case counts four raw bytes and the four of " tap"; without it the
  // text would stop at \0. A complete UTF-8 pair such as \xc3\xa9 is kept as written, but a lone
  // \xc3 is escaped. The word of 300 letters is shown as its first 40 and three dots.
  const Case cases[] = {
      {"1 \x1b[2J\x07 0.5 0.5", "line 1: \"\\x1b[2J\\x07\" is not an action"},
      {std::string("\x7f\xff\0\x01 tap", 8), "line 1: the time \"\\x7f\\xff\\x00\\x01\" is not a number"},
      {"1 tap 0.5 0.5\r\n2 tap 0.5 \xc3", "line 2: the y \"\\xc3\" is not a fraction"},
      {"1 cliqu\xc3\xa9 0.5", "line 1: \"cliqu\xc3\xa9\" is not an action"},
      {"1 " + std::string(300, 'x'), "line 1: \"" + std::string(40, 'x') + "...\" is not an action"},
  };
  for (const Case& c : cases) {
    const InputScriptParse parsed = ParseInputScript(c.text, "input.txt", "/");
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    for (const char byte : parsed.error) {
      // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
      // and fail the comparison with 0x20. As 0xc3 and 0xa9 they pass, while control bytes, line
      // breaks included, and 0x7f do not.
      EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f) << "a raw byte " << int(byte);
    }
  }
}

// A missing file comes back as a failed parse with the path in its error, not as an empty script,
// so a caller has one check, Ok(), for both kinds of failure.
TEST(InputScriptParser, AScriptThatIsNotThereIsNamed) {
  const InputScriptParse parsed = LoadInputScript("/no/such/folder/input.txt");
  EXPECT_FALSE(parsed.Ok());
  EXPECT_NE(parsed.error.find("/no/such/folder/input.txt is not there"), std::string::npos) << parsed.error;
}

TEST(InputTimeline, ATapIsDownForOneFrameAndADragMovesEveryFrameAmongTheLinesAfterIt) {
  const InputScriptParse parsed = ParseInputScript(
      "0.1 tap 0.5 0.25\n"
      "1 drag 0 0.5 1 0.5 0.05\n"
      "1.02 key Escape\n",
      "input.txt", "/");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  // Fractions are scaled by a window of 200 by 400 pixels, so the tap at 0.5 0.25 lands on pixel
  // 100, 100. A time between two frames goes to the later one: 1.02 s is frame 61.2 and the key
  // comes on 62.
  const std::vector<InputStep> steps = InputTimeline(parsed.script, 200, 400);
  struct Expected {
    std::int64_t frame;
    WindowEventKind kind;
    float x;
  };
  // 0.1 s is frame 6 although 0.1 * 60 is a hair above 6 in binary; the drag of 3 frames ends
  // on the right edge's last pixel, and the key falls between its moves.
  const std::vector<Expected> expected = {
      {6, WindowEventKind::PointerDown, 100.0f},  {7, WindowEventKind::PointerUp, 100.0f},
      {60, WindowEventKind::PointerDown, 0.0f},   {61, WindowEventKind::PointerMoved, 200.0f / 3.0f},
      {62, WindowEventKind::PointerMoved, 400.0f / 3.0f}, {62, WindowEventKind::KeyDown, 0.0f},
      {63, WindowEventKind::PointerMoved, 199.0f}, {63, WindowEventKind::PointerUp, 199.0f},
  };
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].frame, expected[i].frame) << i;
    EXPECT_EQ(steps[i].event.kind, expected[i].kind) << i;
    // A key has no position to compare, so the x of 0 in its row is a filler and the key's name is
    // checked instead.
    if (expected[i].kind == WindowEventKind::KeyDown) {
      EXPECT_EQ(steps[i].event.key, "Escape");
      continue;
    }
    EXPECT_NEAR(steps[i].event.pixel.x, expected[i].x, 1e-3f) << i;
  }
  EXPECT_FLOAT_EQ(steps[0].event.pixel.y, 100.0f);
  EXPECT_FLOAT_EQ(steps[3].event.pixel.y, 200.0f);
}

// The real game in a window that exists only in memory, in a folder of its own.
class InputScriptRun : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // The driver is chosen here, before SetUp or a test opens a window. The data folder lies in the
  // scratch folder, so the settings and saves a test leaves are its own, and the seed is the same
  // for each run.
  InputScriptRun() {
    fs::create_directories(folder / "scripts");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.seed = 4;
    options.dataDirectory = (folder / "data").string();
  }

  // Tries the same software renderer the tests use and skips the test where no window opens, so a
  // machine without one does not report failures. The probe is gone before the test body opens its
  // own window.
  void SetUp() override {
    LogCapture quiet;
    Window probe;
    WindowSettings settings;
    settings.softwareRenderer = true;
    if (!probe.Open(settings)) GTEST_SKIP() << "no window can open here: " << probe.Error();
  }

  // The stream is a temporary, so the text is flushed and the file closed before the path is
  // returned. Each call replaces the same input.txt, and relative screenshots land beside it in
  // the scripts folder.
  std::string WriteScript(const std::string& text) {
    const fs::path path = folder / "scripts" / "input.txt";
    std::ofstream(path) << text;
    return path.string();
  }

  // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
  // one. A bad script therefore marks the test as failed and still hands back what was parsed.
  static InputScript Script(const std::string& text) {
    InputScriptParse parsed = ParseInputScript(text, "input.txt", ".");
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return parsed.script;
  }

  // Turns a pixel into the fraction a script line expects. std::to_string keeps six decimals,
  // which is far finer than a pixel at these window sizes.
  static std::string Fraction(float pixel, int size) { return std::to_string(pixel / static_cast<float>(size)); }

  testing::ScratchFolder scratch;
  // Must stay below scratch, since members are built in order of declaration and this one is read
  // from it.
  const fs::path folder = scratch.Path();
  Options options;
  FakeClock clock;
};

TEST_F(InputScriptRun, ATapOnAToggleOfTheOptionsPanelFlipsTheSettingTheQuitThenSaves) {
  LogCapture quiet;
  // The log capture is declared first and so outlives the game, covering its shutdown too. With no
  // frame limit, the test alone decides how many frames run.
  WindowGame game(options, clock, {.maxFrames = std::nullopt, .softwareRenderer = true});
  ASSERT_TRUE(game.Start());
  // The new game's welcome opens on the first frame; the options open over it.
  ASSERT_TRUE(game.RunFrame(kInputFrameTime));
  ASSERT_TRUE(game.GetScene().FindByName("Options Button")->GetComponent<Button>()->Press());
  // The options window is drawn once its opening motion has ended.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(game.RunFrame(kInputFrameTime));
  // A reference into the live scene, so reading it again after the script shows what the tap
  // changed.
  const Toggle& sound = *game.GetScene().FindByName("Sound")->GetComponent<Toggle>();
  ASSERT_TRUE(sound.IsOn());
  const std::optional<PixelRect> row = game.BoxOf("Sound");
  ASSERT_TRUE(row.has_value());
  EXPECT_FALSE(game.BoxOf("No Such Widget").has_value());

  const std::string x = Fraction(row->x + row->width / 2, game.WindowWidth());
  const std::string y = Fraction(row->y + row->height / 2, game.WindowHeight());
  // Script times count from the game's first frame, not from this call. Sixteen frames have run by
  // now and 0.4 s is frame 24, so the press falls on 24 and the release on 25, which makes 26
  // frames run.
  EXPECT_TRUE(PlayInputScript(game, Script("0.4 tap " + x + " " + y + "\n")));
  EXPECT_FALSE(sound.IsOn());
  EXPECT_EQ(game.FramesRun(), 26) << "the frame of the press and the one of the release ran";
  game.Quit();
  EXPECT_NE(redoubt::testing::ReadFile(folder / "data" / "settings.txt").find("\"sound\": false"), std::string::npos);
}

TEST_F(InputScriptRun, EscapeFromTheScriptClosesTheShownWindowOfTheRealGame) {
  LogCapture quiet;
  WindowGame game(options, clock, {.maxFrames = std::nullopt, .softwareRenderer = true});
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.RunFrame(kInputFrameTime));
  SceneObject* missions = game.GetScene().FindByName("Missions Window");
  ASSERT_NE(missions, nullptr);
  ASSERT_FALSE(missions->Children().empty());
  // The window object stays in the scene, and it is its first child that is switched on and off,
  // so that child tells whether the window is shown.
  SceneObject& content = *missions->Children().front();
  // Opens the window through the event itself, so the test does not depend on where a button is
  // drawn.
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(missions)));
  ASSERT_TRUE(content.ActiveSelf());

  // F5 comes on frame 6 and the Escape below on frame 12. The second script needs a later time
  // because both play on the same running game, whose frame count goes on.
  EXPECT_TRUE(PlayInputScript(game, Script("0.1 key F5\n")));
  EXPECT_TRUE(content.ActiveSelf()) << "only the back key closes";
  // Long enough for the hide animation to end.
  EXPECT_TRUE(PlayInputScript(game, Script("0.2 key Escape\n"), 40));
  EXPECT_FALSE(content.ActiveSelf());
  game.Quit();
}

int FrameOfScreenshot(const LogCapture& log, const std::string& line, const fs::path& path) {
  for (const LogLine& entry : log.Lines()) {
    if (entry.text.find(line + ":") == std::string::npos || entry.text.find(path.string()) == std::string::npos) {
      continue;
    }
    const std::size_t at = entry.text.find("(frame ");
    if (at != std::string::npos) return std::atoi(entry.text.c_str() + at + 7);
  }
  return -1;
}

TEST_F(InputScriptRun, ScreenshotsAreWrittenAtTheirTimesBesideTheScriptAndAnUnwritableOneFailsTheRun) {
  options.inputScriptPath = WriteScript(
      "0.5 screenshot early.png\n"
      "1.0 screenshot no/such/folder/missing.png\n"
      "1.5 screenshot later.png\n");
  LogCapture log;
  ::testing::internal::CaptureStderr();
  // The middle picture goes to a folder that does not exist. That failure makes the exit code 1
  // but does not stop the run, so the third picture must still be written.
  EXPECT_EQ(RunInputScript(options, clock, {}), 1);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("input.txt line 2: the screenshot cannot be written"), std::string::npos) << error;
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

  const fs::path early = folder / "scripts" / "early.png";
  const fs::path later = folder / "scripts" / "later.png";
  // A picture shows the game after that many frames have run: 0.5 s gives 30 and 1.5 s gives 90.
  // It takes no frame of its own, which is why the run ends after 90 and not 91.
  EXPECT_EQ(FrameOfScreenshot(log, "input.txt line 1", early), 30);
  EXPECT_EQ(FrameOfScreenshot(log, "input.txt line 3", later), 90) << "the run went on after the failure";
  for (const fs::path& file : {early, later}) {
    const auto picture = SoftwareCanvas::FromPng(file.string());
    ASSERT_NE(picture, nullptr) << file;
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->Height(), 960);
  }
  EXPECT_TRUE(log.Contains("ended after 90 frames"));
  EXPECT_TRUE(fs::exists(folder / "data" / "saveData.txt")) << "the end of the script quits as the player would";
}

TEST_F(InputScriptRun, TheRunEndsWithTheLastLinesWorkOrAtSecondsWhenGiven) {
  options.inputScriptPath = WriteScript("1 tap 0.5 0.5\n");
  {
    LogCapture log;
    EXPECT_EQ(RunInputScript(options, clock, {}), 0);
    // The press falls on frame 60 and the release on 61, counted from 0, so 62 frames have to run.
    EXPECT_TRUE(log.Contains("ended after 62 frames")) << "the release of the tap reached the game";
  }
  // A given length replaces the script's own end: 2.0 s is 120 frames, although the tap is done
  // after 62. Each run has its own log capture, so the first run's closing line cannot satisfy the
  // second check.
  options.seconds = 2.0;
  options.secondsGiven = true;
  options.screenshotPath = (folder / "end.png").string();
  {
    LogCapture log;
    EXPECT_EQ(RunInputScript(options, clock, {}), 0);
    EXPECT_TRUE(log.Contains("ended after 120 frames"));
  }
  EXPECT_NE(SoftwareCanvas::FromPng((folder / "end.png").string()), nullptr) << "--screenshot takes the last picture";

  options.inputScriptPath = WriteScript("1 tap 0.5\n");
  ::testing::internal::CaptureStderr();
  // A script that does not parse ends with exit code 1 and puts the parser's message on the error
  // output, still naming the file, line and field.
  EXPECT_EQ(RunInputScript(options, clock, {}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("input.txt line 1: tap needs X Y; y is missing"),
            std::string::npos);
}

}  // namespace
}  // namespace redoubt
