#pragma once
// The authored content of the game: every module's asset kinds registered, then the content
// folder read, which must hold every module's content files.

#include <filesystem>
#include <string>
#include <vector>

#include "core/content/ContentLoadResult.h"
#include "core/content/ContentRegistry.h"
#include "core/content/ContentStore.h"

namespace redoubt {

// The folder the build was made from holds the content; --content-dir overrides it.
std::filesystem::path DefaultContentFolder();

class GameContent {
 public:
  // The files the game's content is split into, each module's in the modules' order; a folder
  // without one of them cannot be the game's content.
  static const std::vector<std::string>& Files();

  GameContent();
  ContentLoadResult Load(const std::filesystem::path& folder);

  ContentRegistry registry;
  ContentStore store{registry};
};

}  // namespace redoubt
