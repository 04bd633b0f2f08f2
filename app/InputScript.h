#pragma once
// A player's script for the window game (--input FILE): one action a line at a time from the
// start of the run, so a run can be played, watched and photographed without anyone at the
// window. Taps and drags become the window's own pointer events, so the same pointer code runs
// as for a real player.
//
//   2.5 tap 0.50 0.93              seconds, action, position as fractions of the window
//   3.0 drag 0.2 0.5 0.8 0.5 0.4   from, to, seconds the drag takes
//   4.0 wheel 0.5 0.5 -3           wheel steps at a position, positive away from the player
//   5.0 key Escape                 a key by its name (the rest of the line)
//   6.0 screenshot shot.png        the window as a PNG, relative to the script's folder
//   7.0 quit                       as if the player closed the window
//
// A recorded session (--record, app/InputRecorder.h) also holds the window's events one by one:
//
//   8.0 down 0.5 0.5               the pointer goes down, moves (held or not) and comes up,
//   8.1 move 0.52 0.5              each on its own frame; positions may lie beyond the window
//   8.2 up 0.52 0.5                (from -1 to 2), where a held pointer can go
//   9.0 finger down 3 0.4 0.6      a finger of a touch screen: down, move or up, its number, X Y
//   9.5 window blur                the window lost focus; also focus, minimize, restore,
//                                  background and foreground
//
// '#' starts a comment; blank lines are skipped. Times never go backwards. Comment lines that
// begin with "#:" are a recording's header: what the replay needs to play the same game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Clock.h"
#include "platform/Vector.h"
#include "platform/window/WindowEvent.h"

namespace redoubt {

class Clock;
class WindowGame;
struct WindowRunHooks;

enum class InputActionKind { Tap, Drag, Wheel, Key, Screenshot, Quit, Down, Move, Up, Finger, Window };

struct InputAction {
  int line = 0;
  double atSeconds = 0.0;
  InputActionKind kind = InputActionKind::Tap;
  Vector2 from{};  // fractions of the window, y from the top
  // from as written, which the pixel of a tap, wheel or recorded line is worked out from: as
  // floats, some pixels of some window sizes could not be written at all
  double fromX = 0.0;
  double fromY = 0.0;
  Vector2 to{};    // drag
  double durationSeconds = 0.0;  // drag
  float wheelSteps = 0.0f;
  std::string key;
  std::filesystem::path path;  // screenshot, already placed in the script's folder
  // finger (FingerDown, FingerMoved, FingerUp) and window lines: the event they hand over
  WindowEventKind event = WindowEventKind::PointerDown;
  long long finger = 0;
};

// What a recording's header says of the run it was made in; each part is absent in a script
// written by hand.
struct RecordedRun {
  std::optional<std::uint32_t> seed;
  // The game's clock at the first frame; from there it moved with the frames.
  std::optional<DateTime> clockStart;
  // The drawing area's size in pixels when the recording began.
  int width = 0;
  int height = 0;
  // The data folder's save and settings when the recording began (StartingSaveIdentity).
  std::string startingSave;
};

struct InputScript {
  std::string fileName;  // as the player named it, for messages
  std::vector<InputAction> actions;  // in time order
  RecordedRun recorded;
};

struct InputScriptParse {
  InputScript script;
  std::string error;  // "FILE line N: ..." when a line cannot be played
  bool Ok() const { return error.empty(); }
};

// Reads the script's text; relative screenshot paths are placed in folder.
InputScriptParse ParseInputScript(std::string_view text, const std::string& fileName,
                                  const std::filesystem::path& folder);
// Reads and parses the file at path.
InputScriptParse LoadInputScript(const std::string& path);

// One thing the run does at the start of a frame: hand the window an event, write a
// screenshot, or quit.
struct InputStep {
  enum class Kind { Event, Screenshot, Quit };
  std::int64_t frame = 0;  // before this many frames have run
  Kind kind = Kind::Event;
  WindowEvent event;
  const InputAction* action = nullptr;
};

// What one line may ask: a drag holds the pointer for at most a minute, and a wheel turns by at
// least a hundredth of a step (less would round to no turn at all) and at most 1000 steps.
inline constexpr double kMaxDragSeconds = 60.0;
inline constexpr double kMinWheelSteps = 0.01;
inline constexpr double kMaxWheelSteps = 1000.0;
// How far beyond the window a recorded pointer or finger may be, in window sizes: a pointer
// held down follows the mouse out of the window.
inline constexpr double kLowestRecordedFraction = -1.0;
inline constexpr double kHighestRecordedFraction = 2.0;
// The frame time a recording is made and played at, as its header writes it.
inline constexpr const char* kRecordedFrameTime = "1/60";

// Frames at the fixed step of a scripted run.
inline constexpr double kInputFrameTime = 1.0 / 60.0;
// The first frame that starts at or after the given game time.
std::int64_t InputFrameAt(double seconds);

// The script as steps for a window of width x height pixels, in the order they happen: a tap
// is down on one frame and up on the next; a drag goes down, moves once a frame along a
// straight line and comes up at its end.
std::vector<InputStep> InputTimeline(const InputScript& script, int width, int height);

// Plays the script on a started game, from the frames it has run so far, until the last step
// has been played or the game has run endFrame frames (when not negative). Returns false when a
// screenshot could not be written (the run goes on; the reason is on standard error).
bool PlayInputScript(WindowGame& game, const InputScript& script, std::int64_t endFrame = -1);

// The window event a recorded line (down, move, up, finger, window) hands over, for a window of
// width x height pixels: its positions are not held inside the window as a tap's are.
WindowEvent RecordedEvent(const InputAction& action, int width, int height);

// The name a window line gives a lifecycle event (blur, focus ...); empty for other kinds.
std::string_view WindowLineName(WindowEventKind kind);

// --input FILE: the window game on SDL's offscreen driver, played by the script. A recording's
// header sets the seed (unless --seed is given), the window's size, and a game clock that starts
// where the recording's did and moves with the frames; a data folder that does not hold the save
// the recording began with is named on standard error, and the run goes on. Returns 0, 1 when
// the script cannot be read, the game cannot start or a screenshot cannot be written.
int RunInputScript(const Options& options, const Clock& wallClock, const WindowRunHooks& hooks);

}  // namespace redoubt
