#pragma once
// Runs the game without a window: the same scene as the window, at a fixed frame time, for a
// given span of game time. Used by tests, benchmarks and balance runs.

#include <cstddef>
#include <cstdint>

#include "app/CommandLine.h"
#include <optional>

#include "app/GameStart.h"
#include "app/RunSummary.h"
#include "platform/Clock.h"
#include "platform/Scene.h"

namespace redoubt {

class ScriptedPlayer;

inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// The game as a headless run plays it, one fixed frame at a time. The wall clock is read once,
// at construction; from there the game's clock follows the game time.
class HeadlessGame {
 public:
  HeadlessGame(const Options& options, const Clock& wallClock);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Reads the content and builds the game's scene; false, with the problem written to standard
  // error, when the game cannot start.
  bool Start();
  // One frame of kHeadlessFrameTime, then the lifecycle events that are due by its end.
  void RunFrame();
  // The player quitting: the game is saved and the settings written; nothing before the first
  // frame, which loads the game.
  void Quit();

  Scene& GetScene() { return scene; }
  GameScene& Game() { return start.Game(); }
  // The scripted player, when the run autoplays or reports; else nullptr.
  ScriptedPlayer* Player() const { return player; }
  // The runs file beside the report (app/RunSummary.h), when the run reports; else nullptr.
  const RunSummary* Summary() const { return summary ? &*summary : nullptr; }
  std::int64_t FramesRun() const { return framesRun; }

 private:
  Options options;
  FakeClock clock;
  GameStart start;  // the scene's components point into it, so it outlives the scene
  Scene scene;
  std::int64_t framesRun = 0;
  std::size_t nextEvent = 0;
  ScriptedPlayer* player = nullptr;
  std::optional<RunSummary> summary;
};

// Returns the process exit code: 0, 1 when the content cannot be used, the quit save could not
// be written (one line naming the file) or the report or its runs file could not be written (the run goes on
// without it, and the log names the file), 2 when the span of game time is not one the command
// line accepts.
int RunHeadless(const Options& options, const Clock& wallClock);

}  // namespace redoubt
