/*
 * Turns the program's arguments into options, or into one message saying why they cannot be used,
 * and holds the help text. One pass over the arguments fills the options, handing numbers and the
 * event list to the small parsers above it; a second step then checks which options may stand
 * together, so flags can be given in any order. The first problem met ends the work, and the
 * result goes back with its message and whatever options were read by then. Paths are stored as
 * typed, without a look at the disk.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "core/DateTimeText.h"

namespace redoubt {

namespace {

// Succeeds only when the whole text is one number: "5x", " 5" and "+5" fail, since std::from_chars
// stops at the x and skips neither a space nor a plus. A failed call may still have written out
// ("-1" stores -1), so use out only after true.
bool ParseSeconds(const std::string& text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // std::from_chars also reads "inf" and "nan" as numbers, which is why the finite test is needed
  // beside the range test.
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

// For a number too large or too small for a double: whether it lies beyond the largest (1e400)
// rather than between 0 and the smallest (1e-400). The power of ten of its leading digit decides.
bool BeyondTheLargestDouble(std::string_view text) {
  // Expects text that std::from_chars has matched in full and found out of range; the digits are
  // not checked again here. A negative number is not huge, so "-1e400" goes on to the message that
  // asks for 0 or more.
  if (!text.empty() && text.front() == '-') return false;
  const std::size_t e = text.find_first_of("eE");
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view power = text.substr(e + 1);
    const bool negative = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    // The cap keeps a very long run of exponent digits from overflowing the long. It is far above
    // the few hundred powers of ten a double spans, so capping does not change the answer for an
    // ordinary mantissa.
    for (const char c : power) exponent = std::min(exponent * 10 + (c - '0'), 1L << 20);
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = text.substr(0, e);
  // Without a point, find gives npos and the minimum puts the point after the last digit, as for a
  // whole number.
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t lead = mantissa.find_first_of("123456789");
  if (lead == std::string_view::npos) return false;
  // The power of ten of the first nonzero digit: "123" has its point at 3 and its lead at 0,
  // giving 2; "0.001" has its point at 1 and its lead at 4, giving -3. So "0.001e500" comes to 500
  // - 3 = 497, which is huge, while "1e-400" comes to -400, which is not.
  const long leadPower = lead < point ? static_cast<long>(point - lead) - 1 : -static_cast<long>(lead - point);
  // The sign is enough because the number is already known not to fit: one with a power near 0
  // would have fitted.
  return exponent + leadPower > 0;
}

// A number of seconds the parser cannot hold because it is so large: beyond any limit.
bool IsHugeSeconds(const std::string& text) {
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On a range error the pointer still stands after the whole number, so "1e400x" fails the second
  // test and is later reported as no number at all.
  return ec == std::errc::result_out_of_range && ptr == text.data() + text.size() && BeyondTheLargestDouble(text);
}

// Reading into an unsigned 32-bit value sets the limits: a minus sign does not match, and
// 4294967296 is out of range.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The cast drops the decimals std::to_string would print for a double. The "11.6 days" here and in
// the usage text is fixed wording, so change both when kMaxHeadlessSeconds changes.
std::string SecondsLimitError(const std::string& text) {
  return "--seconds allows at most " + std::to_string(static_cast<long long>(kMaxHeadlessSeconds)) + " seconds (about 11.6 days of game time), not \"" + text + "\"";
}

}  // namespace

// Both ends count as accepted: 0 seconds and exactly kMaxHeadlessSeconds.
bool HeadlessSecondsAccepted(double seconds) {
  return std::isfinite(seconds) && seconds >= 0.0 && seconds <= kMaxHeadlessSeconds;
}

// Replaces the contents of out, so a second --lifecycle overrides the first instead of adding to
// it. After a failure out holds the entries before the bad one, still unsorted.
bool ParseLifecycle(const std::string& text, std::vector<LifecycleEvent>& out, std::string& error) {
  out.clear();
  std::size_t start = 0;
  // The test is <= so that an empty last entry is still seen: "30:blur," leaves start at 8, the
  // text's size, and the empty entry is refused, as is an empty list. In "30:blur,40:focus" (16
  // characters) the last entry ends at 16, start becomes 17 and the loop stops.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string entry = text.substr(start, end - start);
    const std::size_t colon = entry.find(':');
    LifecycleEvent event;
    // An entry without a colon gets an empty name, so it falls to the message that explains the
    // SECONDS:EVENT form.
    const std::string name = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
    const bool timeOk = colon != std::string::npos && ParseSeconds(entry.substr(0, colon), event.atSeconds);
    if (name == "blur") {
      event.kind = LifecycleEvent::Kind::FocusLost;
    } else if (name == "focus") {
      event.kind = LifecycleEvent::Kind::FocusGained;
    } else if (name == "pause") {
      event.kind = LifecycleEvent::Kind::Pause;
    } else if (name == "resume") {
      event.kind = LifecycleEvent::Kind::Resume;
    } else {
      error = "--lifecycle entry \"" + entry + "\" is not SECONDS:EVENT with EVENT one of blur, focus, pause, resume";
      return false;
    }
    // Reported only after the name is known to be good: "x:blur" is told about its time, "x:jump"
    // about its event.
    if (!timeOk) {
      error = "--lifecycle entry \"" + entry + "\" needs a time of 0 or more seconds before the colon";
      return false;
    }
    out.push_back(event);
    start = end + 1;
  }
  // Entries may be listed in any order. The sort is stable so that events at the same time keep
  // their written order: "50:pause,50:resume" still pauses first.
  std::stable_sort(out.begin(), out.end(),
                   [](const LifecycleEvent& a, const LifecycleEvent& b) { return a.atSeconds < b.atSeconds; });
  return true;
}

// Written by hand apart from the seconds limit: a new option in ParseCommandLine or a new name in
// kAutoplayStrategies must be added here too.
std::string UsageText() {
  return "Usage: redoubt [options]\n"
         "  (no options)            open the game window\n"
         "  --headless              run the game without a window, at a fixed 1/60 s per frame\n"
         "  --seconds N             headless: run N seconds of game time, then quit (required;\n"
         "                          at most " + std::to_string(static_cast<long long>(kMaxHeadlessSeconds)) + ", about 11.6 days)\n"
         "  --seed S                seed of the shared random numbers (0 to 4294967295)\n"
         "  --start-time TIME       headless: the game's clock starts at TIME, as \"01/01/2027 12:00:00+00:00\"\n"
         "                          (dd/MM/yyyy HH:mm:ss and the offset), not now, so a seeded run repeats\n"
         "  --data-dir DIR          folder for save files and settings instead of the default\n"
         "  --content-dir DIR       folder of the authored content (JSON) instead of the built-in one\n"
         "  --font-dir DIR          folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf (else REDOUBT_FONT_DIR,\n"
         "                          else /usr/share/fonts/truetype/dejavu)\n"
         "  --lifecycle LIST        headless: platform events at game times, e.g. 30:blur,40:focus,50:pause,55:resume\n"
         "  --autoplay [NAME]       a scripted player picks up loot and buys upgrades (headless or --screenshot);\n"
         "                          NAME is how it spends: cheapest (the cheapest first, also without a NAME),\n"
         "                          value (the best gain for its price) or saver (saves for units and research)\n"
         "  --report FILE           headless: write one progress line per game minute to FILE as CSV\n"
         "  --screenshot FILE       run the window game offscreen for --seconds N, then write it to FILE (PNG)\n"
         "  --input FILE            run the window game offscreen, played by the script in FILE, one line each:\n"
         "                          SECONDS ACTION ..., positions as fractions of the window from the top left:\n"
         "                            2.5 tap X Y | 3 drag X1 Y1 X2 Y2 SECONDS | 4 wheel X Y STEPS |\n"
         "                            5 key NAME (Escape, F11 ...) | 6 screenshot FILE.png | 7 quit\n"
         "                          (a recording also holds down, move, up X Y, finger and window lines)\n"
         "                          the run ends after the last line, or at --seconds N when given;\n"
         "                          with --screenshot FILE the last picture is also written there\n"
         "  --record FILE           write what you do in the window (taps, drags, wheel, keys) to FILE with the\n"
         "                          seed, the clock and the window's size; --input FILE on a copy of the data folder\n"
         "                          as it was at the start plays the same game again (the game steps 1/60 s a frame)\n"
         "  --export FILE           write the data folder's game to FILE (the save file's text), then exit\n"
         "  --import FILE           check FILE as a load would and, if it holds a whole game, put it in place\n"
         "                          of the data folder's game (kept as a restore point in its restore/);\n"
         "                          a refused file changes nothing and exits 1; then exits 0, or with\n"
         "                          --headless, --screenshot or --input goes on to run the imported game\n"
         "  --version               print the game's version and exit\n"
         "  --help                  print this text and exit\n";
}

// Expects the arguments without the program's own name, which would be refused as an unknown
// option. A repeated option with a value overrides the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& options = result.options;
  bool secondsGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Bound to the element, not to the index, so messages still name the option after value() has
    // moved i on.
    const std::string& flag = arguments[i];
    // Takes the next argument whatever it looks like, even one that starts with a dash, so
    // "--seconds -5" reaches the number check and its own message. Moving i on keeps the loop from
    // reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        result.error = "missing value after " + flag;
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      // The loop goes on, so an unknown option after --help is still an error.
      options.showHelp = true;
    } else if (flag == "--version") {
      options.showVersion = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--seconds") {
      if (!value(text)) return result;
      // Must come before ParseSeconds, which also fails on "1e400" but would lead to the message
      // that it is not a number of 0 or more.
      if (IsHugeSeconds(text)) {
        result.error = SecondsLimitError(text);
        return result;
      }
      if (!ParseSeconds(text, options.seconds)) {
        result.error = "--seconds needs a number of seconds of 0 or more, not \"" + text + "\"";
        return result;
      }
      if (!HeadlessSecondsAccepted(options.seconds)) {
        result.error = SecondsLimitError(text);
        return result;
      }
      // Kept apart from the value because --seconds 0 is valid and must count as given.
      secondsGiven = true;
      options.secondsGiven = true;
    } else if (flag == "--seed") {
      if (!value(text)) return result;
      std::uint32_t seed = 0;
      if (!ParseSeed(text, seed)) {
        result.error = "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
        return result;
      }
      options.seed = seed;
    } else if (flag == "--start-time") {
      if (!value(text)) return result;
      const std::optional<DateTime> start = ParseDateTimeText(text);
      if (!start) {
        result.error = "--start-time needs a date and time as \"01/01/2027 12:00:00+00:00\", not \"" + text + "\"";
        return result;
      }
      options.startTime = start;
    } else if (flag == "--data-dir") {
      if (!value(text)) return result;
      // Refuses an empty argument, such as a quoted shell variable that is not set, instead of
      // storing it as a path.
      if (text.empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      options.dataDirectory = text;
    } else if (flag == "--content-dir") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--content-dir needs a folder";
        return result;
      }
      options.contentDirectory = text;
    } else if (flag == "--font-dir") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--font-dir needs a folder";
        return result;
      }
      options.fontDirectory = text;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
      // The strategy's name is optional: every other argument is a flag.
      if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
        // Any following argument without a dash is taken as the name, so a stray word is reported
        // as an unknown strategy. A name added to kAutoplayStrategies also needs a branch in
        // MakeAutoplayStrategy, which returns nullptr for names it does not know.
        const std::string& name = arguments[++i];
        if (std::find(kAutoplayStrategies.begin(), kAutoplayStrategies.end(), name) == kAutoplayStrategies.end()) {
          std::string known;
          for (const std::string_view strategy : kAutoplayStrategies) known += (known.empty() ? "" : ", ") + std::string(strategy);
          result.error = "--autoplay knows the strategies " + known + ", not \"" + name + "\"";
          return result;
        }
        options.autoplayStrategy = name;
      }
    } else if (flag == "--record") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--record needs a file";
        return result;
      }
      options.recordPath = text;
    } else if (flag == "--report" || flag == "--screenshot" || flag == "--input") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = flag + " needs a file";
        return result;
      }
      (flag == "--report" ? options.reportPath : flag == "--screenshot" ? options.screenshotPath : options.inputScriptPath) =
          text;
    } else if (flag == "--export" || flag == "--import") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = flag + " needs a file";
        return result;
      }
      (flag == "--export" ? options.exportPath : options.importPath) = text;
    } else if (flag == "--lifecycle") {
      if (!value(text)) return result;
      if (!ParseLifecycle(text, options.lifecycle, result.error)) return result;
    } else {
      result.error = "unknown option \"" + flag + "\"";
      return result;
    }
  }
  // Help and version skip the checks below, so "--headless --help" is not asked for --seconds.
  if (options.showHelp || options.showVersion) return result;
  const bool screenshot = options.screenshotPath.has_value();
  const bool script = options.inputScriptPath.has_value();
  // A scripted run ends with its script, so it needs no --seconds.
  const bool offscreen = screenshot || script;
  // One chain, so only the first conflict is reported and the order decides which: "--headless
  // --screenshot a.png" is told to drop --headless, not to add --seconds.
  if (options.recordPath && (options.headless || offscreen)) {
    result.error = "--record records the window game a player plays; leave out --headless, --screenshot and --input";
  } else if (options.startTime && !options.headless) {
    result.error = "--start-time is only for --headless runs";
  } else if (options.headless && script) {
    result.error = "--input drives the window game; leave out --headless";
  } else if (options.headless && screenshot) {
    result.error = "--screenshot runs the window game; leave out --headless";
  } else if ((options.headless || (screenshot && !script)) && !secondsGiven) {
    result.error = options.headless ? "--headless needs --seconds N" : "--screenshot needs --seconds N";
  } else if (!options.headless && !offscreen && secondsGiven) {
    result.error = "--seconds is only for --headless and --screenshot runs (and --input scripts)";
  } else if (!options.headless && !offscreen && options.autoplay) {
    result.error = "--autoplay is only for --headless and --screenshot runs (and --input scripts)";
  } else if (!options.headless && options.reportPath) {
    result.error = "--report is only for --headless runs";
  } else if (!options.headless && !options.lifecycle.empty()) {
    // A non-empty list stands for the flag having been given, since ParseLifecycle refuses an
    // empty one.
    result.error = "--lifecycle is only for --headless runs";
  } else if (options.exportPath && (options.importPath || options.headless || offscreen)) {
    // Only --export excludes a run; --import may be combined with one, as the help text says.
    result.error = "--export writes the game and exits; leave out --import, --headless, --screenshot and --input";
  }
  return result;
}

}  // namespace redoubt
