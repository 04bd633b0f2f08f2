#include "app/InputRecorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <system_error>

#include "app/GameStart.h"
#include "app/WindowRunner.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/window/Window.h"
#include "session/SaveSystem.h"

namespace redoubt {

namespace {

// FNV-1a, 64 bits: enough to tell one save from another, and the same on every machine.
std::string DigestOf(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  std::array<char, 17> text{};
  std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(hash));
  return text.data();
}

// The float the reader keeps of a number written as text.
float AsRead(std::string_view text) {
  double value = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(text.data(), text.data() + text.size(), value);
  return static_cast<float>(value);
}

// The shortest text that reads back as value, else nine digits, which always do.
std::string FloatText(float value) {
  std::array<char, 48> buffer{};
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  std::string text(buffer.data(), end);
  if (AsRead(text) == value) return text;
  end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 9).ptr;
  return std::string(buffer.data(), end);
}

// A key name the script form holds as it stands: the reader trims the line and takes a '#'
// after a space as a comment.
bool Writable(const std::string& key) {
  if (key.empty() || key.front() == ' ' || key.back() == ' ' || key.front() == '#') return false;
  if (key.find(" #") != std::string::npos) return false;
  return std::none_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

const char* FingerWord(WindowEventKind kind) {
  return kind == WindowEventKind::FingerDown ? "down" : kind == WindowEventKind::FingerUp ? "up" : "move";
}

}  // namespace

std::string StartingSaveIdentity(const std::filesystem::path& dataFolder) {
  std::string identity;
  for (const std::string& name : {SaveSystem::saveDataPath, SaveSystem::saveDataBackupPath, SaveSystem::settingsPath,
                                  SaveSystem::settingsBackupPath}) {
    std::ifstream file(dataFolder / name, std::ios::binary);
    std::string bytes;
    const bool there = file.is_open();
    if (there) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!identity.empty()) identity += ' ';
    identity += name + "=" + (there ? DigestOf(bytes) : "none");
  }
  return identity;
}

std::string FrameTimeText(std::int64_t frame) {
  // 1000 / 60 milliseconds a frame; rounding down keeps the time within the frame's start.
  const std::int64_t milliseconds = frame * 50 / 3;
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%lld.%03lld", static_cast<long long>(milliseconds / 1000),
                static_cast<long long>(milliseconds % 1000));
  return text.data();
}

std::string FractionText(float pixel, int size) {
  const double whole = std::max(size, 1);
  const double fraction = static_cast<double>(pixel) / whole;
  // The fewest digits that give the pixel back; seventeen give the quotient itself, which does.
  std::array<char, 48> buffer{};
  for (int digits = 1;; ++digits) {
    const char* end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), fraction, std::chars_format::general, digits).ptr;
    const std::string text(static_cast<const char*>(buffer.data()), end);
    double read = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    if (static_cast<float>(read * whole) == pixel || digits >= 17) return text;
  }
}

bool InputRecorder::Open(const std::string& where, std::string& error) {
  path = where;
  file.open(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "the recording " + path + " cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

void InputRecorder::WriteHeader(const RecordedRun& run) {
  recordedWidth = run.width;
  recordedHeight = run.height;
  Line("# A session of Redoubt recorded with --record. To play it again:");
  Line("#   redoubt --input THIS_FILE --data-dir DIR");
  Line("# with DIR a copy of the data folder as it was before the recording began.");
  if (run.seed) Line("#: seed " + std::to_string(*run.seed));
  Line(std::string("#: frame-time ") + kRecordedFrameTime);
  if (run.clockStart) {
    Line("#: clock " + std::to_string(run.clockStart->utc.time_since_epoch().count()) + " " +
         std::to_string(run.clockStart->utcOffsetMinutes));
  }
  Line("#: window " + std::to_string(run.width) + " " + std::to_string(run.height));
  Line("#: save " + run.startingSave);
  Flush();
}

void InputRecorder::Record(std::int64_t frame, const std::vector<WindowEvent>& events, int drawnWidth,
                           int drawnHeight) {
  width = drawnWidth;
  height = drawnHeight;
  if (failed || quit) return;
  if ((width != recordedWidth || height != recordedHeight) && !events.empty()) {
    Line("# " + FrameTimeText(frame) + ": the window is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels now; a replay keeps the size it opened at, so its pointer lands elsewhere from here");
    recordedWidth = width;
    recordedHeight = height;
  }
  for (const WindowEvent& event : events) {
    if (quit) break;
    if (held) {
      // A tap: down as a frame's last event, up as the next frame's first (any other event
      // lets the press go as a down line), at the same pixel, as a tap line plays it.
      if (frame == held->frame + 1 && event.kind == WindowEventKind::PointerUp && event.pixel == held->pixel) {
        Line(FrameTimeText(held->frame) + " tap " + FractionText(held->pixel.x, width) + " " +
             FractionText(held->pixel.y, height));
        held.reset();
        pointerDown = false;
        continue;
      }
      WriteDown(*held);
      held.reset();
    }
    const bool inside = event.pixel.x >= 0.0f && event.pixel.y >= 0.0f &&
                        event.pixel.x <= static_cast<float>(width - 1) &&
                        event.pixel.y <= static_cast<float>(height - 1);
    if (event.kind == WindowEventKind::PointerDown && !pointerDown && inside) {
      held = HeldPress{frame, event.pixel};
      pointerDown = true;
      continue;
    }
    Write(frame, event);
  }
  if (held && frame > held->frame) {
    WriteDown(*held);
    held.reset();
  }
  Flush();
}

void InputRecorder::WriteDown(const HeldPress& press) {
  WindowEvent down(WindowEventKind::PointerDown, press.pixel);
  Write(press.frame, down);
}

void InputRecorder::Write(std::int64_t frame, const WindowEvent& event) {
  const std::string at = FrameTimeText(frame) + " ";
  // Where a recorded line may put the pointer: a held pointer follows the mouse beyond the window.
  const auto beyond = [](float pixel, int size) {
    const float whole = static_cast<float>(std::max(size, 1));
    return FractionText(std::clamp(pixel, static_cast<float>(kLowestRecordedFraction) * whole,
                                   static_cast<float>(kHighestRecordedFraction) * whole),
                        size);
  };
  const std::string position = beyond(event.pixel.x, width) + " " + beyond(event.pixel.y, height);
  switch (event.kind) {
    case WindowEventKind::PointerDown:
      pointerDown = true;
      Line(at + "down " + position);
      return;
    case WindowEventKind::PointerMoved: Line(at + "move " + position); return;
    case WindowEventKind::PointerUp:
      pointerDown = false;
      Line(at + "up " + position);
      return;
    case WindowEventKind::FingerDown:
    case WindowEventKind::FingerMoved:
    case WindowEventKind::FingerUp:
      Line(at + "finger " + FingerWord(event.kind) + " " + std::to_string(event.finger) + " " + position);
      return;
    case WindowEventKind::Wheel: {
      // A wheel line's turn lies within what a script may ask; the window's finest fractions of
      // a step (from some touchpads) are written as the finest a line takes.
      const float steps = std::copysign(
          std::clamp(std::fabs(event.wheel), static_cast<float>(kMinWheelSteps), static_cast<float>(kMaxWheelSteps)),
          event.wheel);
      if (steps != event.wheel) Line("# the wheel turned by " + FloatText(event.wheel) + " steps here");
      const auto inside = [](float pixel, int size) {
        return FractionText(std::clamp(pixel, 0.0f, static_cast<float>(std::max(size - 1, 0))), size);
      };
      Line(at + "wheel " + inside(event.pixel.x, width) + " " + inside(event.pixel.y, height) + " " +
           FloatText(steps));
      return;
    }
    case WindowEventKind::KeyDown:
      if (Writable(event.key)) {
        Line(at + "key " + event.key);
      } else {
        Line("# " + FrameTimeText(frame) + ": a key went down whose name a script line cannot hold");
      }
      return;
    case WindowEventKind::Quit:
      quit = true;
      Line(at + "quit");
      return;
    case WindowEventKind::FocusLost:
    case WindowEventKind::FocusGained:
    case WindowEventKind::Minimized:
    case WindowEventKind::Restored:
    case WindowEventKind::EnteringBackground:
    case WindowEventKind::EnteredForeground:
      Line(at + "window " + std::string(WindowLineName(event.kind)));
      return;
  }
}

void InputRecorder::Line(const std::string& text) {
  if (failed) return;
  file << text << '\n';
}

void InputRecorder::Flush() {
  if (failed) return;
  // Each frame's lines reach the disk with it: a session that ends in a crash keeps them.
  file.flush();
  if (!file) {
    failed = true;
    Log::Error("The recording " + path + " cannot be written (" + std::strerror(errno) +
               "); the game goes on without it.");
  }
}

void InputRecorder::Finish() {
  if (held) {
    WriteDown(*held);
    held.reset();
  }
  Flush();
  file.close();
}

RecordedRun PrepareRecording(WindowGame& game, const Options& options, const Clock& wallClock) {
  RecordedRun run;
  run.seed = options.seed;
  run.clockStart = wallClock.Now();
  if (const auto folder = GameStart::DataFolder(options)) run.startingSave = StartingSaveIdentity(*folder);
  game.FollowFramesFrom(*run.clockStart);
  return run;
}

void StartRecording(WindowGame& game, InputRecorder& recorder, RecordedRun run) {
  run.width = game.WindowWidth();
  run.height = game.WindowHeight();
  recorder.WriteHeader(run);
  game.WatchEvents([&game, &recorder](std::int64_t frame, const std::vector<WindowEvent>& events) {
    recorder.Record(frame, events, game.WindowWidth(), game.WindowHeight());
  });
}

int RunRecordedWindow(const Options& options, const Clock& wallClock, const WindowRunHooks& hooks) {
  if (!GameStart::DataFolder(options)) return 1;
  InputRecorder recorder;
  if (std::string error; !recorder.Open(*options.recordPath, error)) {
    std::cerr << "redoubt: " << error << "\n";
    return 1;
  }
  // The seed in force is written down even when none was asked for.
  Options recorded = options;
  if (!recorded.seed) recorded.seed = std::mt19937::default_seed;
  WindowGame game(recorded, wallClock, WindowRunSettings{}, hooks);
  const RecordedRun run = PrepareRecording(game, recorded, wallClock);
  if (!game.Start()) return 1;
  StartRecording(game, recorder, run);
  double due = Window::Seconds();
  while (game.RunFrame(kInputFrameTime)) {
    due += kInputFrameTime;
    const double now = Window::Seconds();
    // Behind by more than a stall's worth (a dragged window), the game does not race to catch up.
    if (now - due > kMaxWindowFrameTime) due = now;
    Window::Sleep(due - now);
  }
  recorder.Finish();
  Log::Info("The window closed; the session is recorded in " + *options.recordPath + ".");
  return recorder.Failed() ? 1 : 0;
}

}  // namespace redoubt
