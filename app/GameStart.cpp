/*
 * Turns the command line's options into a game ready for its first frame. LoadContent has to run
 * before Build, because Build hands the content store to the game's scene. ClaimDataFolder and
 * Build both find the folder through DataFolder, so the lock and the saves agree on one place.
 * Failures go to standard error and come back as false or an empty optional.
 */
#include "app/GameStart.h"

#include <filesystem>
#include <iostream>

#include "platform/Random.h"

namespace redoubt {

namespace {

void ReportUnusableContent(const ContentLoadResult& result) {
  std::cerr << "redoubt: the game content cannot be used: " << result.Message() << "\n";
}

}  // namespace

bool GameStart::LoadContent(const Options& options) {
  if (options.seed) Random::Shared().Seed(*options.seed);
  const std::filesystem::path folder =
      options.contentDirectory ? std::filesystem::path(*options.contentDirectory) : DefaultContentFolder();
  const ContentLoadResult loaded = content.Load(folder);
  if (!loaded.Ok()) ReportUnusableContent(loaded);
  return loaded.Ok();
}

std::optional<std::filesystem::path> GameStart::DataFolder(const Options& options) {
  if (options.dataDirectory) return std::filesystem::path(*options.dataDirectory);
  std::filesystem::path folder = FileStorage::DefaultFolder();
  // An empty path is how the lookup says that there is no default folder.
  if (folder.empty()) {
    std::cerr << "redoubt: there is no folder for the saves: neither XDG_DATA_HOME nor HOME is set and the user "
                 "has no home folder; choose one with --data-dir DIR.\n";
    return std::nullopt;
  }
  return folder;
}

bool GameStart::ClaimDataFolder(const Options& options, DataFolderLock& lock) {
  const auto folder = DataFolder(options);
  if (!folder) return false;
  switch (lock.Claim(*folder)) {
    case DataFolderLock::Outcome::Claimed:
      return true;
    case DataFolderLock::Outcome::HeldElsewhere:
      std::cerr << "redoubt: the game is already running on the data folder " << folder->string()
                << (lock.HolderProcess().empty() ? std::string() : " (process " + lock.HolderProcess() + ")")
                << "; close that game first, or choose another folder with --data-dir DIR.\n";
      return false;
    case DataFolderLock::Outcome::Failed:
      // Leaves the switch for the message below, which carries the lock's own error.
      break;
  }
  std::cerr << "redoubt: the data folder " << folder->string() << " cannot be used: " << lock.Error() << "\n";
  return false;
}

bool GameStart::Build(Scene& scene, const Options& options, const Clock& clock) {
  const auto folder = DataFolder(options);
  if (!folder) return false;
  // The storage has to exist before the game is built, because the scene is given its address.
  storage.emplace(*folder);
  const ContentLoadResult built = game.Build(scene, {content.store, clock, &*storage, options.headless});
  if (!built.Ok()) ReportUnusableContent(built);
  return built.Ok();
}

}  // namespace redoubt
