/*
 * Loads the shipped content once as it stands, then once for each way of spoiling core.json in a
 * scratch copy, and checks that the resulting message blames the right file.
 */
#include "app/GameContent.h"
#include "tests/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace redoubt {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(GameContent, EveryFileItNeedsIsShipped) {
  for (const std::string& file : GameContent::Files()) {
    // EXPECT rather than ASSERT, so one run lists every missing file.
    EXPECT_TRUE(fs::is_regular_file(DefaultContentFolder() / file)) << file;
  }
  GameContent content;
  const ContentLoadResult loaded = content.Load(DefaultContentFolder());
  EXPECT_TRUE(loaded.Ok()) << loaded.Message();
}

// The shipped content with its core file spoilt: the message names core.json and what is wrong
// with it, not the first reference into it from another file.
TEST(GameContent, ASpoiltCoreFileIsReportedAsItselfNotAsAMissingAssetElsewhere) {
  const testing::ScratchFolder scratch;
  const fs::path folder = scratch / "content";
  const fs::path core = folder / "core.json";
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"missing", [&] { fs::remove(core); }, "content file not found"},
      {"a folder", [&] { fs::remove(core); fs::create_directory(core); }, "is a folder, not a content file"},
      {"empty", [&] { std::ofstream(core, std::ios::trunc); }, "the content file is empty"},
      {"cut short", [&] { std::ofstream(core, std::ios::trunc) << "[\n  {\"kind\": \"DoubleVariable\",\n"; },
       "parse error at line 3"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's damage; fs::copy without options fails on files that already
    // exist.
    fs::remove_all(folder);
    fs::copy(DefaultContentFolder(), folder);
    c.spoil();
    GameContent content;
    const std::string message = content.Load(folder).Message();
    // StartsWith makes core.json's error the first one reported.
    EXPECT_THAT(message, StartsWith(core.generic_string() + ": " + c.problem)) << "core.json " << c.what;
    EXPECT_THAT(message, Not(HasSubstr("currencies.json"))) << "core.json " << c.what;
  }
}

}  // namespace
}  // namespace redoubt
