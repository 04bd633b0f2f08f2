#pragma once
// The authored content of the game: every asset kind registered, then the content folder read.

#include <filesystem>

#include "core/content/ContentLoadResult.h"
#include "core/content/ContentRegistry.h"
#include "core/content/ContentStore.h"

namespace redoubt {

// The folder the build was made from holds the content; --content-dir overrides it.
std::filesystem::path DefaultContentFolder();

class GameContent {
 public:
  GameContent();
  ContentLoadResult Load(const std::filesystem::path& folder);

  ContentRegistry registry;
  ContentStore store{registry};
};

}  // namespace redoubt
