#pragma once
// What every way of running the game sets up before its first frame, in this order: the seed,
// the authored content, the data folder the save system works in, and the battlefield. The
// save system goes back to its defaults when this ends, after the scene built on it is gone.

#include <optional>

#include "app/Battlefield.h"
#include "app/CommandLine.h"
#include "app/GameContent.h"
#include "platform/FileStorage.h"

namespace redoubt {

class Clock;
class Scene;

class GameStart {
 public:
  GameStart() = default;
  GameStart(const GameStart&) = delete;
  GameStart& operator=(const GameStart&) = delete;
  ~GameStart();

  // Seeds the shared random numbers and reads the content; false, with the problem written to
  // standard error, when the content cannot be used.
  bool LoadContent(const Options& options);
  // Points the save system at the data folder and the clock, then builds the battlefield into
  // scene; false, with the problem written, when a required asset is missing.
  bool Build(Scene& scene, const Options& options, const Clock& clock);

 private:
  GameContent content;
  std::optional<FileStorage> storage;
  Battlefield battlefield;  // the scene's components point into it, so it outlives the scene
};

}  // namespace redoubt
