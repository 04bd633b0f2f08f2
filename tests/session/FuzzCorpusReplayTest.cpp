#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/SaveFileChecks.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;
using fuzzing::CheckEnvironment;
using fuzzing::Findings;
using Check = Findings (*)(CheckEnvironment&, std::string_view);

// The kept inputs of one fuzz target: its seeds and every input that once broke a rule and
// whose fault is mended. Inputs still waiting for their mend sit in fuzz/findings/.
fs::path CorpusFolder(std::string_view target) {
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / target;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files inside a folder input go through the round trip as well.
Findings CheckFolderFiles(CheckEnvironment& environment, std::string_view input) {
  Findings findings;
  for (const auto& file : fuzzing::SplitFolder(input).files) {
    if (!file) continue;
    for (std::string& finding : fuzzing::CheckRoundTrip(environment, *file)) findings.push_back(std::move(finding));
  }
  return findings;
}

// Every file of the target's folder through every check; a file's broken rules show together.
void Replay(std::string_view target, std::initializer_list<Check> checks) {
  const fs::path folder = CorpusFolder(target);
  const auto files = FilesIn(folder);
  ASSERT_FALSE(files.empty()) << "No inputs in " << folder;
  CheckEnvironment environment;
  for (const fs::path& file : files) {
    const std::string input = Contents(file);
    for (const Check check : checks) {
      const Findings findings = check(environment, input);
      std::string shown;
      for (const std::string& finding : findings) shown += "\n  " + finding;
      EXPECT_TRUE(findings.empty()) << file.filename().string() << ":" << shown;
    }
  }
}

TEST(FuzzCorpusReplayTest, SaveTextsKeepEveryReadableMemberAndSurviveTheRoundTrip) {
  Replay("save_reader", {&fuzzing::CheckSaveRead, &fuzzing::CheckRoundTrip});
}

TEST(FuzzCorpusReplayTest, SettingsTextsKeepEveryReadableMemberAndSurviveTheRoundTrip) {
  Replay("settings_reader", {&fuzzing::CheckSettingsRead, &fuzzing::CheckRoundTrip});
}

TEST(FuzzCorpusReplayTest, RoundTripInputsWriteTheSameTextTwiceAndRestoreAPlayableCopy) {
  Replay("round_trip", {&fuzzing::CheckRoundTrip, &fuzzing::CheckSaveRead, &fuzzing::CheckSettingsRead});
}

TEST(FuzzCorpusReplayTest, DataFoldersLoadTheRightGameUnderFailingStorage) {
  Replay("load_path", {&fuzzing::CheckFolder, &CheckFolderFiles});
}

}  // namespace
}  // namespace redoubt
