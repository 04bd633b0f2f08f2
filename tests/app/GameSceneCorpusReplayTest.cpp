// The kept inputs of the game scene fuzz target, replayed in the ordinary build: each save is
// loaded into the game's own scene and played for a few seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/GameSceneCheck.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

fs::path CorpusFolder() {
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "game_scene";
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameSceneCorpusReplayTest, EverySaveStartsPlaysAndQuitsWithNothingUnshowableOrUnreadable) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "No inputs in " << CorpusFolder();
  for (const fs::path& file : files) {
    const fuzzing::Findings findings = fuzzing::CheckGameScene(Contents(file));
    std::string shown;
    for (const std::string& finding : findings) shown += "\n  " + finding;
    EXPECT_TRUE(findings.empty()) << file.filename().string() << ":" << shown;
  }
}

}  // namespace
}  // namespace redoubt
