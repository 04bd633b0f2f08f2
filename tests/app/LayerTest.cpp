// The layer order is written once, in docs/architecture.md; these tests read it from there and
// hold every include of the game's folders against it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace redoubt {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds the folder order documented in the architecture notes against the quoted and angle-bracket
// includes of the source tree. The notes are parsed into a list of folder prefixes, lowest first,
// and a folder's index in that list is its rank. An include is accepted when its target ranks no
// higher than the including file, while a few libraries are tied to folders instead. One test pins
// the list and the folders on disk, one tries the rules on made-up sources, and one walks the real
// tree. Paths are relative, so the tests must run from the top of the tree.
const fs::path kArchitecture = "docs/architecture.md";

// The folders of the game, lowest first: the first token of each line of the first fenced
// block under the heading "## Layers".
std::vector<std::string> ReadLayerOrder(std::istream& document) {
  std::vector<std::string> order;
  std::string line;
  bool inSection = false;
  bool inBlock = false;
  while (std::getline(document, line)) {
    if (!inSection) {
      // The heading must match the whole line exactly; without it the result is empty. Later
      // headings do not end the section, so the first fence after this one is the block that is
      // read.
      inSection = line == "## Layers";
      continue;
    }
    // The first fence opens the block, whatever language tag follows the backticks, and the second
    // ends the reading.
    if (line.starts_with("```")) {
      if (inBlock) break;
      inBlock = true;
      continue;
    }
    if (!inBlock) continue;
    std::istringstream words(line);
    std::string folder;
    // Blank lines and lines whose first word lacks the closing slash are skipped. The slash stays
    // in the entry so that a prefix test matches whole folder names: "core/" does not match
    // "corelib/a.h".
    if (words >> folder && folder.ends_with("/")) order.push_back(folder);
  }
  return order;
}

// Ranks files by their place in the order and reports includes that break it. The order is not
// changed after construction, so a rank stays valid for the object's life.
class Layers {
 public:
  explicit Layers(std::vector<std::string> order) : order(std::move(order)) {}

  // The position of the deepest layer holding path, or -1 when none does.
  int RankOf(const std::string& path) const {
    int rank = -1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      // Nested layers both match, so the longest prefix wins, not the first or last. With
      // "battle/combat/" at 5 and "battle/" at 6, "battle/combat/Damage.h" matches 14 characters
      // and then only 7, and keeps rank 5.
      if (path.starts_with(order[i]) && order[i].size() > longest) {
        longest = order[i].size();
        rank = static_cast<int>(i);
      }
    }
    return rank;
  }
  // The rank must be one that RankOf found: the cast would turn -1 into a huge index.
  const std::string& Name(int rank) const { return order[static_cast<std::size_t>(rank)]; }
  // The folders at the top of the tree that hold the layers.
  std::vector<std::string> TopFolders() const {
    std::vector<std::string> tops;
    for (const std::string& folder : order) {
      const std::string top = folder.substr(0, folder.find('/'));
      // "battle/combat/" and "battle/" both reduce to "battle"; keeping it once stops its files
      // from being read and reported twice.
      if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
    }
    return tops;
  }

  // Every include of file (a path from the top of the tree) that breaks the order: one that
  // runs up or into no layer, SDL2 outside platform/window/, Box2D or the navigation library
  // (Recast and Detour) outside platform/.
  std::vector<std::string> Problems(const std::string& file, std::istream& text) const {
    // Group 1 is the opening delimiter and group 2 the path. The anchor allows only blanks before
    // the hash, so an include behind // is ignored. Being static, the pattern is compiled once for
    // all files.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> problems;
    const int own = RankOf(file);
    std::string line;
    // The count advances on lines without an include too, so the reported number is the line's
    // real place in the file, starting at 1.
    for (int number = 1; std::getline(text, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string target = match[2];
      const std::string where = file + ":" + std::to_string(number) + ": ";
      // Angle-bracket includes are checked only for the restricted libraries and never ranked,
      // which lets standard headers such as <vector> pass.
      if (match[1] == "<") {
        const bool sdl = target.starts_with("SDL");
        const bool box2d = target.starts_with("box2d/");
        const bool navigation = target.starts_with("recastnavigation/") || target.starts_with("Recast") ||
                                target.starts_with("Detour");
        if (sdl && !file.starts_with("platform/window/")) {
          problems.push_back(where + "includes <" + target + ">; only platform/window/ includes SDL2");
        } else if (box2d && !file.starts_with("platform/")) {
          problems.push_back(where + "includes <" + target + ">; only platform/ includes Box2D");
        } else if (navigation && !file.starts_with("platform/")) {
          problems.push_back(where + "includes <" + target + ">; only platform/ includes Recast and Detour");
        }
        continue;
      }
      // The quoted path is ranked as written, from the top of the tree. A bare name of a
      // neighbouring header therefore has no layer and is reported.
      const int rank = RankOf(target);
      if (rank < 0) {
        problems.push_back(where + "includes \"" + target + "\", which is in no layer of " + kArchitecture.string());
      } else if (rank > own) {
        problems.push_back(where + "includes \"" + target + "\" of " + Name(rank) + ", which is above " + Name(own));
      }
    }
    return problems;
  }

 private:
  std::vector<std::string> order;
};

Layers DocumentedLayers() {
  std::ifstream document(kArchitecture);
  // A non-fatal check, because the fatal ASSERT form cannot be used in a function that returns a
  // value. An unreadable document gives an empty order.
  EXPECT_TRUE(document) << "cannot read " << kArchitecture;
  return Layers(ReadLayerOrder(document));
}

TEST(Layers, TheArchitectureNotesListEveryGameFolderLowestFirst) {
  std::ifstream document(kArchitecture);
  ASSERT_TRUE(document);
  const std::vector<std::string> order = ReadLayerOrder(document);
  // The list is repeated here on purpose of an exact match: adding, removing or moving a layer in
  // the notes fails until this line agrees.
  EXPECT_THAT(order, ElementsAre("platform/", "core/", "records/", "progression/", "session/",
                                 "battle/combat/", "battle/", "ui/", "diagnostics/", "app/"));
  for (const std::string& folder : order) EXPECT_TRUE(fs::is_directory(folder)) << folder;
  // Code outside the layers is the tools' own: tests, benchmarks, fuzz targets.
  const Layers layers(order);
  for (const auto& top : fs::directory_iterator(".")) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.starts_with(".") || name == "build") continue;
    // The slash is added because the layer prefixes end in one; the bare name "core" would match
    // none.
    if (name == "tests" || name == "bench" || name == "fuzz" || layers.RankOf(name + "/") >= 0) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const fs::path& path = entry.path();
      EXPECT_FALSE(path.extension() == ".h" || path.extension() == ".cpp") << path << " is in no layer";
    }
  }
}

// Uses its own fixed order, so the cases hold when the documented layers change. Whole problem
// lists are compared, including their wording, line numbers and order.
TEST(Layers, AnIncludeIsAllowedDownwardsAndWithinItsOwnLayerOnly) {
  const Layers layers(
      {"platform/", "core/", "records/", "progression/", "session/", "battle/combat/", "battle/", "app/"});
  struct Case {
    const char* file;
    const char* text;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"progression/shop/PurchaseManager.cpp",
       "#include \"progression/shop/PurchaseManager.h\"\n#include \"progression/features/FeatureUnlockData.h\"\n"
       "#include \"records/SaveData.h\"\n#include \"core/EventManager.h\"\n",
       {}},
      {"progression/currency/Inventory.cpp", "// loot\n#include \"battle/attackers/ItemData.h\"\n",
       {"progression/currency/Inventory.cpp:2: includes \"battle/attackers/ItemData.h\" of battle/, which is above "
        "progression/"}},
      {"records/SaveData.h", "#include <vector>\n  #  include \"session/GameController.h\"\n",
       {"records/SaveData.h:2: includes \"session/GameController.h\" of session/, which is above "
        "records/"}},
      {"battle/weapons/ProjectileController.cpp",
       "#include \"battle/combat/Damage.h\"\n#include \"battle/attackers/AttackerController.h\"\n", {}},
      {"battle/combat/Damage.cpp",
       "#include \"battle/combat/Damage.h\"\n#include \"battle/redoubt/RedoubtController.h\"\n",
       {"battle/combat/Damage.cpp:2: includes \"battle/redoubt/RedoubtController.h\" of battle/, which is above "
        "battle/combat/"}},
      {"core/Utilities.cpp", "#include \"tests/Helper.h\"\n",
       {"core/Utilities.cpp:1: includes \"tests/Helper.h\", which is in no layer of docs/architecture.md"}},
      {"platform/window/Window.cpp", "#include <SDL.h>\n#include <box2d/box2d.h>\n", {}},
      {"platform/Physics2D.cpp", "#include <box2d/box2d.h>\n#include <SDL.h>\n",
       {"platform/Physics2D.cpp:2: includes <SDL.h>; only platform/window/ includes SDL2"}},
      {"app/WindowRunner.cpp", "#include <SDL2/SDL.h>\n#include <box2d/b2_world.h>\n",
       {"app/WindowRunner.cpp:1: includes <SDL2/SDL.h>; only platform/window/ includes SDL2",
        "app/WindowRunner.cpp:2: includes <box2d/b2_world.h>; only platform/ includes Box2D"}},
      {"platform/Navigation2D.cpp", "#include <recastnavigation/DetourCrowd.h>\n#include <recastnavigation/Recast.h>\n",
       {}},
      {"battle/weapons/TankMovement.cpp",
       "#include <recastnavigation/DetourNavMeshQuery.h>\n#include <DetourCrowd.h>\n#include <Recast.h>\n"
       "#include \"platform/NavAgent.h\"\n",
       {"battle/weapons/TankMovement.cpp:1: includes <recastnavigation/DetourNavMeshQuery.h>; only platform/ "
        "includes Recast and Detour",
        "battle/weapons/TankMovement.cpp:2: includes <DetourCrowd.h>; only platform/ includes Recast and Detour",
        "battle/weapons/TankMovement.cpp:3: includes <Recast.h>; only platform/ includes Recast and Detour"}},
  };
  for (const Case& c : cases) {
    std::istringstream text(c.text);
    EXPECT_EQ(layers.Problems(c.file, text), c.problems) << c.file;
  }
}

TEST(Layers, EveryIncludeOfTheGameFollowsTheDocumentedOrder) {
  const Layers layers = DocumentedLayers();
  std::vector<std::string> problems;
  std::size_t filesRead = 0;
  for (const std::string& top : layers.TopFolders()) {
    // Iterating a folder that does not exist would throw and end the test early.
    if (!fs::is_directory(top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      const fs::path& path = entry.path();
      if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
      std::ifstream text(path);
      // The generic form has forward slashes on every platform, as the layer prefixes do.
      const std::vector<std::string> found = layers.Problems(path.generic_string(), text);
      problems.insert(problems.end(), found.begin(), found.end());
      ++filesRead;
    }
  }
  // Without this floor the test would pass with nothing checked, for example when the order came
  // back empty.
  EXPECT_GT(filesRead, 100u);
  // Directory iteration has no specified order; sorting keeps the failure message the same between
  // runs.
  std::sort(problems.begin(), problems.end());
  EXPECT_THAT(problems, IsEmpty());
}

}  // namespace
}  // namespace redoubt
