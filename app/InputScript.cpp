/*
 * Reads an input script, line by line, into a list of timed actions and plays them against a
 * running game at a fixed frame time. RunInputScript loads the file, applies what a recording's
 * header asks for before the game starts, then lets PlayInputScript drive the frames. An action
 * becomes one or more steps (events, a screenshot, a quit), and these wait in a queue sorted by
 * frame until the game's frame count reaches them. Playing relies on actions in time order, which
 * the parser enforces by refusing a line earlier than the one above. InputTimeline builds the same
 * steps in one go.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/GameStart.h"
#include "app/InputRecorder.h"
#include "app/WindowRunner.h"
#include "platform/Log.h"

namespace redoubt {

namespace {

// Ends the messages for a line with no action or an unknown one, so it has to keep pace with the
// names LineReader::Read accepts.
constexpr const char* kActions =
    "tap, drag, wheel, key, screenshot or quit (a recording also has down, move, up, finger and window)";

// A kind added here needs its word in WindowLineName as well: the default there is an empty text,
// which a bare "window" line would then match.
constexpr std::array<WindowEventKind, 6> kWindowLineKinds = {
    WindowEventKind::FocusLost, WindowEventKind::FocusGained,        WindowEventKind::Minimized,
    WindowEventKind::Restored,  WindowEventKind::EnteringBackground, WindowEventKind::EnteredForeground};

// The carriage return counts as space, so a file with CRLF line ends reads like one with LF. The
// line feed is absent because the parser has already split on it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the same characters, so it lives no longer than the text passed in.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A '#' at the start or after a space opens a comment; inside a word (a file name) it does not.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // "shot#1.png" stays whole, while "tap 0.5 0.5 # open" is cut just before the '#'.
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// Splits off the first word; rest keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
  // Both ends of rest are trimmed here and again below, so callers can take rest.empty() to mean
  // that nothing more is on the line. With no word left the result is empty, which callers report
  // as a missing field.
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !IsSpace(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  rest = Trim(rest.substr(end));
  return word;
}

// The whole word must be the number, so "1.5x" fails, and so does "+3", as from_chars takes no
// plus sign. It also accepts "inf" and "nan", hence the isfinite test. After a failure out may
// already have been changed.
bool ReadNumber(std::string_view text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// A word of the script in a message: at most 40 bytes, and every byte that is no printable text
// (a control character, a byte of no valid UTF-8 sequence) written as \xNN, so a binary file's
// message cannot move the terminal's cursor or garble its text.
std::string Shown(std::string_view word) {
  // This counts bytes taken from the word, not characters written: an escaped byte grows to four.
  constexpr std::size_t kLongest = 40;
  std::string shown;
  std::size_t i = 0;
  const auto escape = [&shown](unsigned char c) {
    static constexpr char hex[] = "0123456789abcdef";
    shown += "\\x";
    shown += hex[c >> 4];
    shown += hex[c & 15];
  };
  while (i < word.size() && i < kLongest) {
    const auto c = static_cast<unsigned char>(word[i]);
    std::size_t length = 1;
    // The lead byte gives the sequence's length: 0xC3 means two bytes, 0xE2 three, 0xF0 four.
    // 0xC0, 0xC1 and bytes above 0xF4 begin no valid sequence, so they keep length 1 and fail the
    // next test.
    if (c >= 0xC2 && c <= 0xF4) length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The length check comes before the loop that reads the following bytes, so a sequence cut off
    // by the word's end is escaped and not read past.
    bool valid = c >= 0x20 && c != 0x7F && (c < 0x80 || length > 1) && i + length <= word.size();
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(word[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      escape(c);
      // Just the one bad byte is skipped, and what follows is judged anew: 0xC3 followed by 'A'
      // shows as \xc3A.
      ++i;
      continue;
    }
    shown.append(word.substr(i, length));
    i += length;
  }
  if (i < word.size()) shown += "...";
  return shown;
}

// Seconds in messages: short, and the same on every machine whatever its locale.
std::string SecondsText(double seconds) {
  std::array<char, 32> buffer{};
  // Six significant digits: one sixtieth shows as 0.0166667, and 2.0 as plain 2.
  const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                       std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buffer.data(), ptr) : std::string("?");
}

// These are the same words the script uses, so a message names the action as its line wrote it.
// The switch has no default, which lets a compiler warn when a new kind is left out.
const char* ActionName(InputActionKind kind) {
  switch (kind) {
    case InputActionKind::Tap: return "tap";
    case InputActionKind::Drag: return "drag";
    case InputActionKind::Wheel: return "wheel";
    case InputActionKind::Key: return "key";
    case InputActionKind::Screenshot: return "screenshot";
    case InputActionKind::Quit: return "quit";
    case InputActionKind::Down: return "down";
    case InputActionKind::Move: return "move";
    case InputActionKind::Up: return "up";
    case InputActionKind::Finger: return "finger";
    case InputActionKind::Window: return "window";
  }
  return "?";
}

// The type of out sets the range: from_chars fails on a value that does not fit, and on a minus
// sign for an unsigned type. As with ReadNumber, out may be changed although the result is false,
// as by "5x".
template <typename Integer>
bool ReadInteger(std::string_view text, Integer& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// A header line of a recording ("#: seed 5"); an empty result means it was understood. Keys
// this game does not know are left alone, so a later game's recordings still play.
std::string ReadHeaderLine(std::string_view rest, RecordedRun& run) {
  const std::string_view key = NextWord(rest);
  // Gives exactly count words or an empty list; too few and too many look the same to the caller.
  // "seed 5 6" is therefore refused, not read as 5.
  const auto words = [&rest](std::size_t count) {
    std::vector<std::string_view> found;
    while (found.size() < count && !rest.empty()) found.push_back(NextWord(rest));
    return found.size() == count && rest.empty() ? found : std::vector<std::string_view>{};
  };
  if (key == "seed") {
    const auto value = words(1);
    std::uint32_t seed = 0;
    if (value.empty() || !ReadInteger(value[0], seed)) return "the recorded seed is not a whole number from 0 to 4294967295";
    run.seed = seed;
  } else if (key == "frame-time") {
    // Compared as text, not as a number, so the same value written with other digits is refused
    // too.
    if (rest != kRecordedFrameTime) {
      return "the recording was made at a frame time of " + Shown(rest) + " s; this game plays " + kRecordedFrameTime;
    }
  } else if (key == "clock") {
    const auto value = words(2);
    long long microseconds = 0;
    int offsetMinutes = 0;
    // value.empty() has to come first, since it guards the two index accesses after it. The offset
    // may be at most one day either way.
    if (value.empty() || !ReadInteger(value[0], microseconds) || !ReadInteger(value[1], offsetMinutes) ||
        std::abs(offsetMinutes) > 24 * 60) {
      return "the recorded clock needs microseconds since 1970 (UTC) and the offset in minutes";
    }
    DateTime start;
    start.utc = UtcTime(std::chrono::microseconds(microseconds));
    start.utcOffsetMinutes = offsetMinutes;
    run.clockStart = start + Duration(0.0);  // held inside the span a date can take
  } else if (key == "window") {
    const auto value = words(2);
    constexpr int kLargest = 16384;
    // The sizes are read straight into run, so a bad second number would leave the first one
    // behind.
    if (value.empty() || !ReadInteger(value[0], run.width) || !ReadInteger(value[1], run.height) || run.width < 1 ||
        run.height < 1 || run.width > kLargest || run.height > kLargest) {
      // Zero means that no size was recorded: RunInputScript opens the window at a recorded size
      // only when the width is above 0.
      run.width = run.height = 0;
      return "the recorded window needs its width and height in pixels, from 1 to " + std::to_string(kLargest);
    }
  } else if (key == "save") {
    // Kept word for word, spaces included, because it is later compared as text with
    // StartingSaveIdentity.
    run.startingSave = std::string(rest);
  }
  return "";
}

// Reads one line's action after its time; an empty result means it was understood.
class LineReader {
 public:
  // Holds its own view of the text and a reference to the caller's action, so the action must
  // outlive the reader, while the caller's own view does not move as words are taken.
  LineReader(std::string_view rest, InputAction& action) : rest(rest), action(action) {}

  // Each branch sets the kind first, because End takes the action's name for its message from
  // there. On an error the action may be half filled; the parser then drops it. Relative
  // screenshot paths are the one use of folder.
  std::string Read(std::string_view name, const std::filesystem::path& folder) {
    if (name == "tap") {
      action.kind = InputActionKind::Tap;
      return Fields("tap needs X Y", {{"x", &action.from.x, &action.fromX}, {"y", &action.from.y, &action.fromY}}, "X Y");
    }
    if (name == "drag") {
      action.kind = InputActionKind::Drag;
      constexpr const char* usage = "drag needs X1 Y1 X2 Y2 SECONDS";
      // No closing check is asked for here, as the duration still follows the four positions. The
      // exact numbers are not kept either: a drag's points are interpolated from the float
      // positions.
      const std::string error = Fields(
          usage, {{"x1", &action.from.x}, {"y1", &action.from.y}, {"x2", &action.to.x}, {"y2", &action.to.y}});
      if (!error.empty()) return error;
      const std::string_view word = NextWord(rest);
      if (word.empty()) return std::string(usage) + "; the duration is missing";
      if (!ReadNumber(word, action.durationSeconds) || action.durationSeconds <= 0.0 ||
          action.durationSeconds > kMaxDragSeconds) {
        return "the drag's duration \"" + Shown(word) + "\" is not a number of seconds above 0 and up to " +
               SecondsText(kMaxDragSeconds);
      }
      return End("X1 Y1 X2 Y2 SECONDS");
    }
    if (name == "wheel") {
      action.kind = InputActionKind::Wheel;
      constexpr const char* usage = "wheel needs X Y STEPS";
      const std::string error = Fields(usage, {{"x", &action.from.x, &action.fromX}, {"y", &action.from.y, &action.fromY}});
      if (!error.empty()) return error;
      const std::string_view word = NextWord(rest);
      if (word.empty()) return std::string(usage) + "; the steps are missing";
      double steps = 0.0;
      // The limits apply to the size of the turn, whichever its direction; the sign is kept. Zero
      // steps fall under the minimum when that is above 0.
      if (!ReadNumber(word, steps) || std::fabs(steps) < kMinWheelSteps || std::fabs(steps) > kMaxWheelSteps) {
        return "the wheel's steps \"" + Shown(word) + "\" are not a number from " + SecondsText(kMinWheelSteps) +
               " to " + SecondsText(kMaxWheelSteps) + " up (positive) or down (negative)";
      }
      action.wheelSteps = static_cast<float>(steps);
      return End("X Y STEPS");
    }
    if (name == "key") {
      action.kind = InputActionKind::Key;
      // Key names may hold spaces ("AC Back", "Left Shift").
      action.key = std::string(rest);
      // The comment was cut and the text trimmed before this point, so "key AC Back # leave" gives
      // "AC Back".
      return action.key.empty() ? "key needs the key's name, such as Escape" : "";
    }
    if (name == "screenshot") {
      action.kind = InputActionKind::Screenshot;
      if (rest.empty()) return "screenshot needs a file name, such as shot.png";
      const std::filesystem::path file{std::string(rest)};
      // LoadInputScript passes the script's own folder, so a relative name lands beside the script
      // whatever the working directory is.
      action.path = file.is_absolute() ? file : folder / file;
      return "";
    }
    if (name == "quit") {
      action.kind = InputActionKind::Quit;
      return End("nothing");
    }
    if (name == "down" || name == "move" || name == "up") {
      action.kind = name == "down" ? InputActionKind::Down : name == "move" ? InputActionKind::Move : InputActionKind::Up;
      const std::string usage = std::string(name) + " needs X Y";
      // The last argument widens the accepted range, because these lines also carry positions
      // outside the window.
      return Fields(usage.c_str(), {{"x", &action.from.x, &action.fromX}, {"y", &action.from.y, &action.fromY}}, "X Y", true);
    }
    if (name == "finger") {
      action.kind = InputActionKind::Finger;
      constexpr const char* usage = "finger needs down, move or up, the finger's number and X Y";
      const std::string_view what = NextWord(rest);
      if (what == "down" || what == "move" || what == "up") {
        action.event = what == "down"   ? WindowEventKind::FingerDown
                       : what == "move" ? WindowEventKind::FingerMoved
                                        : WindowEventKind::FingerUp;
      } else {
        return std::string(usage) + ", not \"" + Shown(what) + "\"";
      }
      const std::string_view number = NextWord(rest);
      if (!ReadInteger(number, action.finger)) {
        return "the finger's number \"" + Shown(number) + "\" is not a whole number";
      }
      return Fields(usage, {{"x", &action.from.x, &action.fromX}, {"y", &action.from.y, &action.fromY}}, "down, move or up, a number and X Y", true);
    }
    if (name == "window") {
      action.kind = InputActionKind::Window;
      for (const WindowEventKind kind : kWindowLineKinds) {
        // The whole remainder must match, so "window blur now" is refused without a separate check
        // for extra words.
        if (rest == WindowLineName(kind)) {
          action.event = kind;
          return "";
        }
      }
      return "window needs blur, focus, minimize, restore, background or foreground, not \"" + Shown(rest) + "\"";
    }
    // Reached when a line holds a time and nothing else, or a time and a comment.
    if (name.empty()) return std::string("a time needs an action after it: ") + kActions;
    return "\"" + Shown(name) + "\" is not an action: " + kActions;
  }

 private:
  // The order in the list is the order of the words on the line; name serves the messages alone.
  struct Field {
    const char* name;
    float* out;
    double* exact = nullptr;  // the number as written, when kept
  };

  // The fields in their order on the line, then, when takes is given, nothing more; beyond:
  // the positions may lie outside the window as far as a recording's may.
  std::string Fields(const char* usage, std::initializer_list<Field> fields, const char* takes = nullptr,
                     bool beyond = false) {
    // Each call takes one word from rest, so the order matters, and the first failure ends the
    // reading.
    for (const Field& field : fields) {
      std::string error = Fraction(field.name, usage, field, beyond);
      if (!error.empty()) return error;
    }
    return takes != nullptr ? End(takes) : "";
  }

  std::string Fraction(const char* field, const char* usage, const Field& out, bool beyond) {
    const std::string_view word = NextWord(rest);
    if (word.empty()) return std::string(usage) + "; " + field + " is missing";
    double value = 0.0;
    const double lowest = beyond ? kLowestRecordedFraction : 0.0;
    const double highest = beyond ? kHighestRecordedFraction : 1.0;
    if (!ReadNumber(word, value) || value < lowest || value > highest) {
      return "the " + std::string(field) + " \"" + Shown(word) + "\" is not a fraction of the window from " +
             SecondsText(lowest) + " to " + SecondsText(highest);
    }
    *out.out = static_cast<float>(value);
    // The double is kept beside the float, since rounding to float before multiplying by the
    // window's size could give a slightly different pixel.
    if (out.exact != nullptr) *out.exact = value;
    return "";
  }

  // For "tap 0.5 0.5 7" the message says that tap takes X Y and that "7" is one too many.
  std::string End(const char* takes) {
    if (rest.empty()) return "";
    return std::string(ActionName(action.kind)) + " takes " + takes + "; \"" + Shown(NextWord(rest)) +
           "\" is one too many";
  }

  std::string_view rest;
  InputAction& action;
};

// The last frame on which an action still works the pointer.
std::int64_t PointerEndFrame(const InputAction& action) {
  // A tap lets go one frame after its press. A drag lasts its duration in frames, but at least
  // one: 0.5 s gives 30, while 0.001 s rounds to 0 and is raised to 1. The parser's overlap checks
  // and AddStepsOf share this result, so they agree on when the pointer is free.
  const std::int64_t start = InputFrameAt(action.atSeconds);
  if (action.kind == InputActionKind::Tap) return start + 1;
  return start + std::max<std::int64_t>(1, std::llround(action.durationSeconds / kInputFrameTime));
}

// Leaves out recorded downs, moves and ups, to which the parser applies a looser rule.
bool UsesPointer(InputActionKind kind) { return kind == InputActionKind::Tap || kind == InputActionKind::Drag; }

Vector2 Pixel(Vector2 fraction, int width, int height) {
  // The right and bottom edges lie just outside the drawing area.
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // At a width of 800 a fraction of 1.0 gives 800, which is held to 799. The inner max keeps that
  // limit from turning negative at a size of 0.
  return {std::min(fraction.x * w, std::max(0.0f, w - 1.0f)), std::min(fraction.y * h, std::max(0.0f, h - 1.0f))};
}

// A line's one position, worked out from the numbers as written.
Vector2 PixelAt(const InputAction& action, int width, int height) {
  // Holds the edges as Pixel does, but multiplies in double and rounds to float once, at the end.
  const double w = width;
  const double h = height;
  return {static_cast<float>(std::min(action.fromX * w, std::max(0.0, w - 1.0))),
          static_cast<float>(std::min(action.fromY * h, std::max(0.0, h - 1.0)))};
}

}  // namespace

// Used in both directions of thought: a word on a line is matched against these texts, and an
// empty result marks a kind that has no window line.
std::string_view WindowLineName(WindowEventKind kind) {
  switch (kind) {
    case WindowEventKind::FocusLost: return "blur";
    case WindowEventKind::FocusGained: return "focus";
    case WindowEventKind::Minimized: return "minimize";
    case WindowEventKind::Restored: return "restore";
    case WindowEventKind::EnteringBackground: return "background";
    case WindowEventKind::EnteredForeground: return "foreground";
    default: return {};
  }
}

// Unlike PixelAt this does not hold the position inside the window: a fraction of -0.1 at a width
// of 800 stays at -80. The pixels match the recorded ones only when width and height are those of
// the recording.
WindowEvent RecordedEvent(const InputAction& action, int width, int height) {
  // The very arithmetic the recorder checked its fractions against, so every pixel comes back
  // as it was recorded.
  const Vector2 pixel{static_cast<float>(action.fromX * width), static_cast<float>(action.fromY * height)};
  switch (action.kind) {
    case InputActionKind::Down: return {WindowEventKind::PointerDown, pixel};
    case InputActionKind::Move: return {WindowEventKind::PointerMoved, pixel};
    case InputActionKind::Up: return {WindowEventKind::PointerUp, pixel};
    case InputActionKind::Finger: {
      WindowEvent event(action.event, pixel);
      event.finger = action.finger;
      return event;
    }
    case InputActionKind::Window: return {action.event, {}};
    // Taps, drags and the other kinds are turned into steps by AddStepsOf itself and do not come
    // through here.
    default: return {};
  }
}

// Rounds up to the first frame that starts at or after the time: 0.02 s is 1.2 frames and gives
// frame 2. The small allowance absorbs rounding noise, and a negative time gives frame 0.
std::int64_t InputFrameAt(double seconds) {
  // A time written as 0.1 is a hair above six frames in binary; it still means the sixth.
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(seconds / kInputFrameTime - 1e-6)));
}

// Stops at the first error, with the file name and line in the message; the script then still
// holds the actions read before it, so callers must look at the error first.
InputScriptParse ParseInputScript(std::string_view text, const std::string& fileName,
                                  const std::filesystem::path& folder) {
  InputScriptParse result;
  result.script.fileName = fileName;
  std::vector<InputAction>& actions = result.script.actions;
  // An index and not a pointer, because actions may move its elements as it grows.
  std::optional<std::size_t> pointerBusy;  // the last tap or drag
  int heldSince = 0;  // the line of a down not yet let go; 0 while none is held
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // When no line feed is left, find gives npos and min turns it into the text's end, so a last
    // line without one is still read.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // The untouched line is kept because a header starts with "#:", which WithoutComment would cut
    // away as a comment.
    const std::string_view whole = Trim(text.substr(start, end - start));
    std::string_view rest = Trim(WithoutComment(whole));
    start = end + 1;
    // Counted before any line is skipped, so blank and comment lines count and the number agrees
    // with a text editor's.
    ++lineNumber;
    const auto fail = [&](const std::string& why) {
      result.error = fileName + " line " + std::to_string(lineNumber) + ": " + why;
      return result;
    };
    // Header lines are taken wherever they stand in the file, and a repeated key replaces the
    // earlier value.
    if (whole.starts_with("#:")) {
      const std::string error = ReadHeaderLine(whole.substr(2), result.script.recorded);
      if (!error.empty()) return fail(error);
      continue;
    }
    if (rest.empty()) continue;
    if (!actions.empty() && actions.back().kind == InputActionKind::Quit) {
      return fail("nothing can follow the quit on line " + std::to_string(actions.back().line));
    }
    InputAction action;
    action.line = lineNumber;
    const std::string_view time = NextWord(rest);
    if (!ReadNumber(time, action.atSeconds) || action.atSeconds < 0.0) {
      return fail("the time \"" + Shown(time) + "\" is not a number of seconds of 0 or more");
    }
    if (action.atSeconds > kMaxHeadlessSeconds) {
      return fail("the time " + Shown(time) + " is beyond the longest run, " +
                  std::to_string(static_cast<long long>(kMaxHeadlessSeconds)) + " seconds");
    }
    // Equal times are allowed; such lines keep their order in the file when they are played.
    if (!actions.empty() && action.atSeconds < actions.back().atSeconds) {
      return fail("the time " + Shown(time) + " comes before the line above (line " +
                  std::to_string(actions.back().line) + ", at " + SecondsText(actions.back().atSeconds) + ")");
    }
    const std::string_view name = NextWord(rest);
    const std::string error = LineReader(rest, action).Read(name, folder);
    if (!error.empty()) return fail(error);
    // One pointer: a second press while the first is still down would lift it halfway. A
    // recording's own downs, moves and ups are what the window sent, in whatever order.
    if (UsesPointer(action.kind) && heldSince > 0) {
      return fail("the " + std::string(ActionName(action.kind)) + " at " + Shown(time) +
                  " comes while the pointer is held down since line " + std::to_string(heldSince) +
                  " (an up line lets go)");
    }
    const bool recordedPointer = action.kind == InputActionKind::Down || action.kind == InputActionKind::Move ||
                                 action.kind == InputActionKind::Up;
    // The frame of the release itself is allowed here, but not for a second tap or drag below.
    // After a tap on frame 0, released on frame 1, a move may come on frame 1, while the next tap
    // has to wait for frame 2.
    if (recordedPointer && pointerBusy && InputFrameAt(action.atSeconds) < PointerEndFrame(actions[*pointerBusy])) {
      const InputAction& busy = actions[*pointerBusy];
      return fail("the " + std::string(ActionName(action.kind)) + " at " + Shown(time) + " comes while the " +
                  ActionName(busy.kind) + " of line " + std::to_string(busy.line) + " is still down");
    }
    // A further down without an up replaces the number, so the message names the latest one.
    if (action.kind == InputActionKind::Down) heldSince = lineNumber;
    if (action.kind == InputActionKind::Up) heldSince = 0;
    if (UsesPointer(action.kind) && pointerBusy &&
        InputFrameAt(action.atSeconds) <= PointerEndFrame(actions[*pointerBusy])) {
      const InputAction& busy = actions[*pointerBusy];
      return fail("the " + std::string(ActionName(action.kind)) + " at " + Shown(time) +
                  " comes while the " + ActionName(busy.kind) + " of line " + std::to_string(busy.line) +
                  " is still down (it lets go at " +
                  SecondsText(static_cast<double>(PointerEndFrame(busy)) * kInputFrameTime) + ")");
    }
    // The size before push_back is the index this action is about to get.
    if (UsesPointer(action.kind)) pointerBusy = actions.size();
    actions.push_back(action);
  }
  return result;
}

InputScriptParse LoadInputScript(const std::string& path) {
  InputScriptParse result;
  std::error_code error;
  // With the error_code argument a failed lookup gives false instead of throwing, so it ends in
  // the same message as a folder or a missing file.
  if (!std::filesystem::is_regular_file(path, error)) {
    result.error = "the input script " + path + " is not there (or is not a file)";
    return result;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // The test is on file, not on text: copying an empty file sets the fail bit of text alone, so an
  // empty script is accepted as one without actions.
  if (!file) {
    result.error = "the input script " + path + " cannot be read";
    return result;
  }
  return ParseInputScript(text.str(), path, std::filesystem::path(path).parent_path());
}

namespace {

// The steps of one line, in the order they happen.
void AddStepsOf(const InputAction& action, int width, int height, std::vector<InputStep>& steps) {
  // A step points to its action instead of copying it, so the script must outlive its steps,
  // including those InputTimeline returns.
  const auto add = [&](std::int64_t frame, InputStep::Kind kind, WindowEvent event = {}) {
    steps.push_back({frame, kind, std::move(event), &action});
  };
  const auto pointer = [&](WindowEventKind kind, Vector2 fraction) {
    return WindowEvent(kind, Pixel(fraction, width, height));
  };
  const std::int64_t frame = InputFrameAt(action.atSeconds);
  switch (action.kind) {
    case InputActionKind::Tap:
      add(frame, InputStep::Kind::Event, WindowEvent(WindowEventKind::PointerDown, PixelAt(action, width, height)));
      // The release comes a frame later, so that the game runs one frame with the pointer down.
      add(frame + 1, InputStep::Kind::Event, WindowEvent(WindowEventKind::PointerUp, PixelAt(action, width, height)));
      break;
    case InputActionKind::Drag: {
      add(frame, InputStep::Kind::Event, pointer(WindowEventKind::PointerDown, action.from));
      const std::int64_t frames = PointerEndFrame(action) - frame;
      // Starts at 1 because the press already stands at the first point. A drag of 0.1 s from x
      // 0.2 to 0.8 makes 6 moves, the first at 0.3 and the last at 0.8. That last move shares its
      // frame with the release, which is added after it.
      for (std::int64_t i = 1; i <= frames; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(frames);
        const Vector2 at{action.from.x + (action.to.x - action.from.x) * along,
                         action.from.y + (action.to.y - action.from.y) * along};
        add(frame + i, InputStep::Kind::Event, pointer(WindowEventKind::PointerMoved, at));
      }
      add(frame + frames, InputStep::Kind::Event, pointer(WindowEventKind::PointerUp, action.to));
      break;
    }
    case InputActionKind::Wheel: {
      WindowEvent event(WindowEventKind::Wheel, PixelAt(action, width, height));
      event.wheel = action.wheelSteps;
      add(frame, InputStep::Kind::Event, std::move(event));
      break;
    }
    case InputActionKind::Key: {
      WindowEvent event(WindowEventKind::KeyDown, {});
      event.key = action.key;
      add(frame, InputStep::Kind::Event, std::move(event));
      break;
    }
    case InputActionKind::Down:
    case InputActionKind::Move:
    case InputActionKind::Up:
    case InputActionKind::Finger:
    // RecordedEvent is used instead of the helpers above, so positions beyond the window's edges
    // survive.
    case InputActionKind::Window: add(frame, InputStep::Kind::Event, RecordedEvent(action, width, height)); break;
    case InputActionKind::Screenshot: add(frame, InputStep::Kind::Screenshot); break;
    case InputActionKind::Quit: add(frame, InputStep::Kind::Quit); break;
  }
}

// Adds a line's steps among those already due, after every step of an earlier line on the same
// frame: a drag's later moves fall between the lines that follow it.
void MergeSteps(std::vector<InputStep>& made, std::deque<InputStep>& due) {
  for (InputStep& step : made) {
    // The queue must already be sorted by frame. upper_bound finds the place behind equal frames:
    // a key on frame 3 goes after the move that an earlier drag makes on frame 3, and a drag's
    // release stays behind its last move.
    const auto at = std::upper_bound(due.begin(), due.end(), step.frame,
                                     [](std::int64_t frame, const InputStep& other) { return frame < other.frame; });
    due.insert(at, std::move(step));
  }
}

}  // namespace

// Works out the whole script for one fixed size, whereas PlayInputScript asks the game for its
// size as each line falls due.
std::vector<InputStep> InputTimeline(const InputScript& script, int width, int height) {
  std::vector<InputStep> made;
  std::deque<InputStep> due;
  for (const InputAction& action : script.actions) {
    made.clear();
    AddStepsOf(action, width, height, made);
    MergeSteps(made, due);
  }
  return {std::make_move_iterator(due.begin()), std::make_move_iterator(due.end())};
}

// A negative endFrame means to play until the script is done. The result is false when a
// screenshot of the script could not be written; a quit or a game that stops running frames is no
// failure.
bool PlayInputScript(WindowGame& game, const InputScript& script, std::int64_t endFrame) {
  // A line's steps are made when the run reaches its frame, so a long script holds only the
  // steps of the lines under way (a drag's moves at most), never the whole run's.
  const std::vector<InputAction>& actions = script.actions;
  std::size_t nextLine = 0;
  std::vector<InputStep> made;
  std::deque<InputStep> due;
  bool written = true;
  while (true) {
    const std::int64_t now = game.FramesRun();
    // Actions are in time order, so the first one not yet due ends the search.
    while (nextLine < actions.size() && InputFrameAt(actions[nextLine].atSeconds) <= now) {
      made.clear();
      // The size is read when the line begins, so later lines follow a resized window while a drag
      // under way keeps the size it started with.
      AddStepsOf(actions[nextLine++], game.WindowWidth(), game.WindowHeight(), made);
      MergeSteps(made, due);
    }
    bool handedOver = false;  // events that still need a frame to reach the game
    while (!due.empty() && due.front().frame <= now) {
      // Moved out before pop_front, which would leave a reference to the front dangling.
      const InputStep step = std::move(due.front());
      due.pop_front();
      const std::string where = script.fileName + " line " + std::to_string(step.action->line);
      // Returns at once: steps still in the queue are dropped and no further frame is run here.
      if (step.kind == InputStep::Kind::Quit) return written;
      if (step.kind == InputStep::Kind::Event) {
        game.Inject(step.event);
        handedOver = true;
        continue;
      }
      std::string error;
      const std::string path = step.action->path.string();
      // The picture is asked for between two frames, so events injected just before it still wait
      // for the next RunFrame. A failure is noted and the script plays on.
      if (game.SaveScreenshot(path, error)) {
        Log::Info(where + ": the screenshot at " + SecondsText(static_cast<double>(now) * kInputFrameTime) +
                  " s (frame " + std::to_string(now) + ") is in " + path + ".");
      } else {
        std::cerr << "redoubt: " << where << ": the screenshot cannot be written: " << error << "\n";
        written = false;
      }
    }
    const bool scriptDone = nextLine >= actions.size() && due.empty() && !handedOver;
    // With an end frame given, the game runs on after the last line, and lines timed later are not
    // played. Steps due on the end frame itself were handled above. Without one, a last event
    // still gets its frame, because handedOver delays the end by one round.
    if (endFrame >= 0 ? now >= endFrame : scriptDone) return written;
    if (!game.RunFrame(kInputFrameTime)) return written;
  }
}

// Needs options.inputScriptPath to be set, as it is dereferenced without a test. Gives 1 when the
// script cannot be used, the game does not start or a screenshot fails, otherwise 0.
int RunInputScript(const Options& options, const Clock& wallClock, const WindowRunHooks& hooks) {
  const InputScriptParse parsed = LoadInputScript(*options.inputScriptPath);
  if (!parsed.Ok()) {
    std::cerr << "redoubt: " << parsed.error << "\n";
    return 1;
  }
  ChooseOffscreenVideo();
  // A recording plays with what it was made with.
  const RecordedRun& recorded = parsed.script.recorded;
  Options played = options;
  // A seed in the options wins over the recorded one. Once a recording has a seed, played.seed is
  // set in either case, so the comparison below can dereference it; a difference brings a warning,
  // not a stop.
  if (recorded.seed && !played.seed) played.seed = recorded.seed;
  if (recorded.seed && *played.seed != *recorded.seed) {
    std::cerr << "redoubt: the recording was made with the seed " << *recorded.seed << ", not "
              << *played.seed << "; the replay will go its own way.\n";
  }
  if (!recorded.startingSave.empty()) {
    // Compared before the game is created, so the files are judged as the replay will find them. A
    // script without this header line skips the check.
    const auto folder = GameStart::DataFolder(played);
    if (folder && StartingSaveIdentity(*folder) != recorded.startingSave) {
      std::cerr << "redoubt: the data folder " << folder->string()
                << " does not hold the game the recording began with; the replay will go its own way.\n";
    }
  }
  WindowRunSettings settings;
  settings.softwareRenderer = true;
  WindowGame game(played, wallClock, settings, hooks);
  // Clock and size are set before Start, so the game begins with both as recorded. The recorded
  // fractions give back their pixels only at that size.
  if (recorded.clockStart) game.FollowFramesFrom(*recorded.clockStart);
  if (recorded.width > 0) game.OpenAtSize(recorded.width, recorded.height);
  if (!game.Start()) return 1;
  const std::int64_t endFrame =
      options.secondsGiven ? std::llround(options.seconds / kInputFrameTime) : std::int64_t{-1};
  bool written = PlayInputScript(game, parsed.script, endFrame);
  // This one shows the game after the last frame played, so it has to come before Quit. A failure
  // still lets the game close in order and shows up in the return value.
  if (options.screenshotPath) {
    std::string error;
    if (!game.SaveScreenshot(*options.screenshotPath, error)) {
      std::cerr << "redoubt: the screenshot cannot be written: " << error << "\n";
      written = false;
    }
  }
  game.Quit();
  Log::Info("The input script " + parsed.script.fileName + " ended after " + std::to_string(game.FramesRun()) +
            " frames.");
  return written ? 0 : 1;
}

}  // namespace redoubt
