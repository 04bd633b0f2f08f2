#pragma once
// What every way of running the game sets up before its first frame, in this order: the seed,
// the authored content, the data folder the saves go to, and the game's scene.

#include <filesystem>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameContent.h"
#include "app/GameScene.h"
#include "platform/FileStorage.h"

namespace redoubt {

class Clock;
class Scene;

class GameStart {
 public:
  GameStart() = default;
  GameStart(const GameStart&) = delete;
  GameStart& operator=(const GameStart&) = delete;

  // Seeds the shared random numbers and reads the content; false, with the problem written to
  // standard error, when the content cannot be used.
  bool LoadContent(const Options& options);
  // Builds the game's scene on the data folder and the clock; false, with the problem written,
  // when there is no data folder, a template the content names is missing or a required asset
  // is.
  bool Build(Scene& scene, const Options& options, const Clock& clock);
  GameScene& Game() { return game; }
  const GameContent& Content() const { return content; }

  // Where the saves live: --data-dir, else the user's data folder; nothing, with the reason
  // written to standard error, when the user has no home folder to keep one in.
  static std::optional<std::filesystem::path> DataFolder(const Options& options);
  // Claims that folder for as long as lock lives, so that a second game started on the same
  // folder cannot write over this one's files; false, with the reason written to standard
  // error, when another game holds it or it cannot be used. The program claims it once, before
  // either front end starts.
  static bool ClaimDataFolder(const Options& options, DataFolderLock& lock);

 private:
  GameContent content;
  std::optional<FileStorage> storage;
  GameScene game;  // the scene's components point into it, so it outlives the scene
};

}  // namespace redoubt
