#pragma once
// --record FILE: what the window hands the game, frame by frame, written as an input script
// (app/InputScript.h) that --input plays back to the same game. A player's bug report is then a
// file that shows the fault again on a developer's machine.
//
// The recorded game steps at the fixed 1/60 s of a scripted run (paced to the wall clock, so
// it plays at its usual speed) and its clock moves with the frames: the replay, which runs as
// fast as it can, then meets every event, every timer and every date on the same frame. The
// header holds the seed, the frame time, the clock's start, the window's size and the identity
// of the data folder's game at the start.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "platform/Vector.h"
#include "platform/window/WindowEvent.h"

namespace redoubt {

class Clock;
class WindowGame;
struct WindowRunHooks;

// The data folder's game as it stands: a digest of each save and settings file (with their
// backups), "none" for one that is not there. The same files give the same text.
std::string StartingSaveIdentity(const std::filesystem::path& dataFolder);

// A frame's start as a line's time: whole milliseconds, never later than the frame starts, so
// InputFrameAt reads the same frame back.
std::string FrameTimeText(std::int64_t frame);
// A pixel as a fraction of a window size, in the fewest digits that the script's reader turns
// back into exactly that pixel (it multiplies the number as written by the size).
std::string FractionText(float pixel, int size);

class InputRecorder {
 public:
  // Creates the file; false, with the reason in error, when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  // The header, once the window is open and its size known.
  void WriteHeader(const RecordedRun& run);
  // The events the game hears at the start of a frame, for a drawing area of width x height.
  // A press is held back until the next frame shows whether it was a tap.
  void Record(std::int64_t frame, const std::vector<WindowEvent>& events, int width, int height);
  // Writes what is held back; the file is complete.
  void Finish();
  // A line could not be written (the reason went to the log); the lines before it are kept.
  bool Failed() const { return failed; }

 private:
  struct HeldPress {
    std::int64_t frame = 0;
    Vector2 pixel{};
  };
  void Write(std::int64_t frame, const WindowEvent& event);
  void WriteDown(const HeldPress& press);
  void Line(const std::string& text);
  void Flush();

  std::string path;
  std::ofstream file;
  bool failed = false;
  bool quit = false;
  bool pointerDown = false;
  std::optional<HeldPress> held;
  int width = 0;
  int height = 0;
  int recordedWidth = 0;
  int recordedHeight = 0;
};

// Before the game starts: its clock follows the frames from the wall clock's now, and the header
// is filled from the options the game was made with (whose seed is set) and its data folder.
RecordedRun PrepareRecording(WindowGame& game, const Options& options, const Clock& wallClock);
// Once it has started: the header gets the window's size and is written, and every frame's
// events from the next one on go to the recorder.
void StartRecording(WindowGame& game, InputRecorder& recorder, RecordedRun run);

// --record FILE: the window game for a player, each frame 1/60 s of game time paced to the wall
// clock, the game's clock following the frames, every event written to FILE. Returns as
// RunWindow does, or 1 when FILE cannot be written.
int RunRecordedWindow(const Options& options, const Clock& wallClock, const WindowRunHooks& hooks);

}  // namespace redoubt
