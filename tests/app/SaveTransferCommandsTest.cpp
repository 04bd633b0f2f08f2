// --export FILE and --import FILE as the shell sees them: exit codes, the one line that names the
// file and the reason, and a data folder left byte for byte as it was by a refused import.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/SaveTransferCommands.h"
#include "platform/Clock.h"
#include "platform/FileStorage.h"
#include "platform/Log.h"
#include "session/RestorePoints.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"
#include "tests/ScratchFolder.h"
#include "tests/app/ReadFile.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;
using redoubt::testing::ReadFile;

TEST(SaveTransferFlags, AreReadWithTheirFileAndRefusedWhereTheyCannotGo) {
  // An import may be followed by a run, so it parses together with the headless flags; the cases
  // below show that an export may not.
  const ParseResult both = ParseCommandLine({"--import", "in.json", "--headless", "--seconds", "5"});
  ASSERT_TRUE(both.Ok()) << both.error;
  EXPECT_EQ(both.options.importPath, "in.json");
  EXPECT_EQ(ParseCommandLine({"--export", "out.json"}).options.exportPath, "out.json");
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--export"}, "missing value after --export"},
      {{"--import", ""}, "--import needs a file"},
      {{"--export", "out.json", "--import", "in.json"}, "--export writes the game and exits"},
      {{"--export", "out.json", "--headless", "--seconds", "5"}, "--export writes the game and exits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ParseResult parsed = ParseCommandLine(c.arguments);
    // A case that was wrongly accepted fails here too, since the expected text would not be found
    // in its error.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
  EXPECT_NE(UsageText().find("--export FILE"), std::string::npos);
  EXPECT_NE(UsageText().find("--import FILE"), std::string::npos);
}

// A data folder with a game in it, played headless for a few seconds.
class SaveTransferCommand : public ::testing::Test {
 protected:
  // Makes the data folder but puts no game in it; a test that needs one calls PlayAGame, which
  // leaves room for the case of a folder without a save.
  SaveTransferCommand() : data(scratch / "data") {
    fs::create_directories(data);
    options.dataDirectory = data.string();
  }
  // Plays on a copy of the options, because a headless flag left in the shared ones would change
  // what RunSaveTransfer returns after an import. The ASSERT inside only leaves this helper: a
  // failed run marks the test as failed, but the test's body still goes on.
  void PlayAGame() {
    Options run = options;
    run.headless = true;
    run.seconds = 2.0;
    run.seed = 3;
    ASSERT_EQ(RunHeadless(run, clock), 0);
  }
  // Every file under the data folder, by its path inside it.
  std::map<std::string, std::string> Files() const {
    // Comparing two of these maps shows a file that was added, removed or changed by even one
    // byte. An empty folder does not show, as only regular files are entered.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), data).string()] = ReadFile(entry.path());
    }
    return files;
  }
  static std::string GameAtWave31() {
    SaveData game;
    // Carries the running game's own version, since an import from a newer one is refused.
    game.version = SaveSystem::GameVersion();
    game.newGame = false;
    game.wave = 31;
    game.maxWave = 31;
    game.redoubt.level = 9;
    game.redoubt.health = 500;
    return SaveJsonWriter::Write(game);
  }
  static void Write(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before an import reads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Reads through a new storage on the same folder, so the result comes from what the import left
  // on disk.
  SaveData Loaded() {
    FileStorage storage(data);
    return SaveSystem::LoadDataJson("", {&storage, &clock});
  }

  redoubt::testing::ScratchFolder scratch;
  fs::path data;
  Options options;
  FakeClock clock;
  LogCapture log;
};

TEST_F(SaveTransferCommand, ExportWritesTheDataFoldersGameAndExitsZero) {
  PlayAGame();
  options.exportPath = (scratch / "game.json").string();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunSaveTransfer(options, clock), 0);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("Exported the game (wave 1) to " + *options.exportPath),
            std::string::npos);
  // The export has to match the save file byte for byte, not merely load as the same game.
  EXPECT_EQ(ReadFile(*options.exportPath), ReadFile(data / SaveSystem::saveDataPath));
}

TEST_F(SaveTransferCommand, AnExportThatCannotBeMadeExitsOneWithALineNamingTheFile) {
  struct Case {
    const char* what;
    bool played;
    std::string file;
    std::string line;
  };
  // The order matters: the cases share one data folder, and the second plays a game into it, so
  // the case without a saved game has to come first.
  const Case cases[] = {
      {"no game in the folder", false, (scratch / "game.json").string(),
       "redoubt: cannot export to " + (scratch / "game.json").string() + ": the data folder " + data.string() +
           " holds no saved game"},
      {"a folder that is not there", true, (scratch / "nowhere" / "game.json").string(),
       "redoubt: cannot write the export " + (scratch / "nowhere" / "game.json").string() + ": No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.played) PlayAGame();
    options.exportPath = c.file;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunSaveTransfer(options, clock), 1);
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    // A failed export must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(c.file));
  }
}

TEST_F(SaveTransferCommand, AnImportPutsTheGameInPlaceAndKeepsTheOldOneAsARestorePoint) {
  PlayAGame();
  // Taken before the import replaces the save, to be compared with the restore point in slot 1
  // afterwards.
  const std::string before = ReadFile(data / SaveSystem::saveDataPath);
  options.importPath = (scratch / "in.json").string();
  Write(*options.importPath, GameAtWave31());
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunSaveTransfer(options, clock), 0);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("Imported " + *options.importPath + " (wave 31)"),
            std::string::npos);
  EXPECT_EQ(Loaded().wave, 31);
  EXPECT_EQ(ReadFile(data / RestorePoints::folderName / RestorePoints::SlotName(1)), before);

  // With a run after it, the run plays the imported game.
  options.headless = true;
  ::testing::internal::CaptureStdout();
  // The same import gave 0 above, the exit code of a finished command. With headless set it gives
  // no code at all, which tells the caller to go on to the run.
  EXPECT_EQ(RunSaveTransfer(options, clock), std::nullopt);
  ::testing::internal::GetCapturedStdout();
}

TEST_F(SaveTransferCommand, ARefusedImportExitsOneWithTheReasonAndChangesNothing) {
  PlayAGame();
  const std::string good = GameAtWave31();
  std::string newer = good;
  const std::string version = "\"version\": \"" + SaveSystem::GameVersion() + "\"";
  // Relies on the writer's exact spacing after the colon. If the version text were not found,
  // replace would throw for a position past the end and the test would fail rather than import an
  // unchanged game.
  newer.replace(newer.find(version), version.size(), "\"version\": \"999.1\"");
  struct Case {
    const char* what;
    // Differs from an empty string, which writes a file of no bytes and expects a reason of its
    // own.
    std::optional<std::string> text;  // nothing: no such file
    const char* reason;
  };
  const Case cases[] = {
      {"no such file", std::nullopt, "cannot read the import"},
      {"cut off", good.substr(0, good.size() / 2), "it is cut off or broken"},
      {"a newer version", newer, "it is from a newer version of the game (999.1)"},
      {"not JSON", "\x89PNG", "it is not a saved game"},
      {"empty", "", "it is empty"},
  };
  // Taken once for all cases, so a change made by one refused import would also show in those
  // after it. The import file lies beside the data folder, not in it, and so never counts as a
  // change.
  const std::map<std::string, std::string> before = Files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = scratch / "in.json";
    // Clears what the previous case wrote, so that a case without text really finds no file.
    fs::remove(file);
    if (c.text) Write(file, *c.text);
    options.importPath = file.string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunSaveTransfer(options, clock), 1);
    const std::string error = ::testing::internal::GetCapturedStderr();
    // The path and the reason are looked for separately, which leaves the wording between them
    // free.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(Files(), before);
  }
}

}  // namespace
}  // namespace redoubt
