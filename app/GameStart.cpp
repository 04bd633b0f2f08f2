#include "app/GameStart.h"

#include <filesystem>
#include <iostream>

#include "platform/Random.h"
#include "session/SaveSystem.h"

namespace redoubt {

namespace {

void ReportUnusableContent(const ContentLoadResult& result) {
  std::cerr << "redoubt: the game content cannot be used: " << result.Message() << "\n";
}

}  // namespace

GameStart::~GameStart() {
  SaveSystem::UseStorage(nullptr);
  SaveSystem::UseClock(nullptr);
}

bool GameStart::LoadContent(const Options& options) {
  if (options.seed) Random::Shared().Seed(*options.seed);
  const std::filesystem::path folder =
      options.contentDirectory ? std::filesystem::path(*options.contentDirectory) : DefaultContentFolder();
  const ContentLoadResult loaded = content.Load(folder);
  if (!loaded.Ok()) ReportUnusableContent(loaded);
  return loaded.Ok();
}

bool GameStart::Build(Scene& scene, const Options& options, const Clock& clock) {
  storage.emplace(options.dataDirectory ? std::filesystem::path(*options.dataDirectory)
                                        : FileStorage::DefaultFolder());
  SaveSystem::UseStorage(&*storage);
  SaveSystem::UseClock(&clock);
  const ContentLoadResult built = battlefield.Build(scene, content.store, clock);
  if (!built.Ok()) ReportUnusableContent(built);
  return built.Ok();
}

}  // namespace redoubt
