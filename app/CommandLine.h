#pragma once
// The program's flags: parsed into Options, with a usage text and clear errors for bad input.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace redoubt {

// The longest headless run, in game seconds (about 11.6 days). Its 60 million frames fit any
// counter with room to spare and keep the game clock exact to well below a frame, and a run of
// that length already takes hours of real time once the battlefield is busy; a longer span is
// almost surely a typing slip, better refused than played for days.
inline constexpr double kMaxHeadlessSeconds = 1'000'000.0;

// Whether a headless run may play this span of game time: a number from 0 to
// kMaxHeadlessSeconds.
bool HeadlessSecondsAccepted(double seconds);

// The scripted player's ways of spending, by the name --autoplay takes; the first is the one a
// bare --autoplay means.
inline constexpr std::array<std::string_view, 3> kAutoplayStrategies = {"cheapest", "value", "saver"};

// Something the platform tells the game during a headless run, at a given game time.
struct LifecycleEvent {
  enum class Kind { FocusLost, FocusGained, Pause, Resume };
  double atSeconds = 0.0;
  Kind kind = Kind::FocusLost;
};

struct Options {
  bool showHelp = false;
  bool showVersion = false;
  bool headless = false;
  double seconds = 0.0;            // headless: how long to run, in game seconds
  bool secondsGiven = false;       // --seconds was on the command line (a script may do without)
  std::optional<std::uint32_t> seed;
  // Headless: the game's clock starts here instead of at the machine's now, so a seeded run
  // repeats whenever it is played (daily missions, research and the offline estimate follow it).
  std::optional<DateTime> startTime;
  std::optional<std::string> dataDirectory;
  std::optional<std::string> contentDirectory;
  // The folder of the game's typefaces instead of REDOUBT_FONT_DIR or the system's.
  std::optional<std::string> fontDirectory;
  std::vector<LifecycleEvent> lifecycle;  // in time order
  // The scripted player plays (headless or in a screenshot run).
  bool autoplay = false;
  // How it spends: one of kAutoplayStrategies ("--autoplay NAME"; the first when none is named).
  std::string autoplayStrategy{kAutoplayStrategies.front()};
  // A progress line per game minute as CSV (headless).
  std::optional<std::string> reportPath;
  // Runs the window game offscreen for --seconds and writes what the window shows as a PNG.
  std::optional<std::string> screenshotPath;
  // Runs the window game offscreen, driven by the taps, drags, keys and screenshots of this
  // script (app/InputScript.h); --seconds, when given, ends it early.
  std::optional<std::string> inputScriptPath;
  // Writes what the player does in the window to this file as an input script that --input
  // plays back to the same game (app/InputRecorder.h).
  std::optional<std::string> recordPath;
  // Writes the data folder's game to this file and exits.
  std::optional<std::string> exportPath;
  // Checks this file as a load would and puts its game in place of the data folder's (which is
  // kept as a restore point); exits, unless a run (--headless, --screenshot, --input) follows.
  std::optional<std::string> importPath;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the flags were understood
  bool Ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
// "30:blur,40:focus,50:pause,55:resume"; false with a message naming the bad entry.
bool ParseLifecycle(const std::string& text, std::vector<LifecycleEvent>& out, std::string& error);
std::string UsageText();

}  // namespace redoubt
