#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/FaultyStorage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"
#include "tests/session/SaveFolderFixture.h"
#include "tests/session/SessionFixture.h"

namespace redoubt {
namespace {

const std::vector<std::string> kDamagedMessages = {"Save file is damaged, starting a new game.",
                                                   "You might be able to recover your progress from backup.",
                                                   "More info on Discord."};

// The save system on an in-memory folder, with saves of a known wave and their cut-off texts.
class SaveRestoreTest : public testing::SaveFolderFixture {
 protected:
  static SaveData Game(int wave, std::string lastPlayed = "01/01/2026 12:00:00+00:00", std::string version = "1.2.9") {
    SaveData save;
    save.version = std::move(version);
    save.newGame = false;
    save.wave = wave;
    save.maxWave = wave;
    save.lastPlayed = std::move(lastPlayed);
    save.upgrades = std::vector<UpgradeSaveData>{{"Turret Damage", wave * 10}, {"Range", wave}};
    return save;
  }
  // The text cut just before the second upgrade's level: version, waves and one upgrade survive.
  static std::string CutText(const SaveData& save) {
    const std::string text = Text(save);
    return text.substr(0, text.find("\"level\": " + std::to_string(save.wave), text.find("\"Range\"")));
  }
  void Reset() {
    storage = FaultyStorage();
    messages.clear();
    log.Clear();
  }
};

// A restore removes the damaged save file; if the game then ends without saving, only the
// backup is left, and it must still be the game that loads, and stay safe through the next save.
TEST_F(SaveRestoreTest, AGameRestoredFromABackupSurvivesACrashBeforeTheNextSave) {
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(4), false));
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(5), false));
  storage.SetFile(SaveSystem::saveDataPath, "{\"version\": ");
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 4);
  ASSERT_FALSE(storage.Exists(SaveSystem::saveDataPath));

  messages.clear();
  const SaveData save = SaveSystem::LoadDataJson("");
  EXPECT_FALSE(save.newGame);
  EXPECT_EQ(save.wave, 4);
  EXPECT_EQ(messages, std::vector<std::string>{"Save file not found, progress restored from saveDataBackup.txt."});
  EXPECT_TRUE(log.Contains("Save file not found, restored the game from memory/saveDataBackup.txt."));
  // Back in its save file, the game is what the next save moves into the backup.
  EXPECT_EQ(storage.File(SaveSystem::saveDataPath), Text(Game(4)));

  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(6), true));
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(7), false));
  EXPECT_EQ(storage.File(SaveSystem::saveDataBackupPath), Text(Game(4)));
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 7);
}

// The same through whole sessions: autosave off, a damaged save restored, a crash, a restart.
TEST(SaveRestoreSessionTest, AfterARestoreAndACrashTheNextStartLoadsTheGameNotANewOne) {
  using testing::SessionAssets;
  using testing::SessionScene;
  SessionAssets assets;
  LogCapture log;
  const auto started = [](const SessionScene& run, const char* event) {
    return std::count(run.journal->names.begin(), run.journal->names.end(), event);
  };
  for (int session = 0; session < 2; ++session) {
    SessionScene run(assets);
    run.Run(assets, 1.0);
    assets.settings.AutoSave(false);
    run.scene.NotifyApplicationQuit();
  }
  const auto goodBackup = assets.storage.File(SaveSystem::saveDataBackupPath);
  ASSERT_TRUE(goodBackup);
  assets.storage.SetFile(SaveSystem::saveDataPath, "");
  {
    SessionScene restored(assets);
    restored.Run(assets, 1.0);
    EXPECT_EQ(started(restored, "OnLoadGame"), 1);
  }  // ends without a save, as a crash would
  ASSERT_FALSE(assets.storage.Exists(SaveSystem::saveDataPath));
  ASSERT_FALSE(assets.storage.Exists(SaveSystem::autoSaveDataPath));

  SessionScene next(assets);
  next.Run(assets, 1.0);
  EXPECT_EQ(started(next, "OnLoadGame"), 1);
  EXPECT_EQ(started(next, "OnNewGameStarted"), 0);
  next.scene.NotifyApplicationQuit();
  EXPECT_EQ(assets.storage.File(SaveSystem::saveDataBackupPath), goodBackup);
}

TEST_F(SaveRestoreTest, WithoutSaveFilesTheBackupsAreTriedNewestFirst) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // written in this order
    int expectedWave;                                        // 0: a new game
    std::vector<std::string> expectedMessages;
  };
  const Case cases[] = {
      {"only the autosave's backup",
       {{"autoSaveDataBackup.txt", Text(Game(7))}},
       7,
       {"Save file not found, progress restored from autoSaveDataBackup.txt."}},
      // The game's clock says otherwise; the file written last wins.
      {"both, the autosave's written last",
       {{"saveDataBackup.txt", Text(Game(6, "01/01/2026 12:30:00+00:00"))},
        {"autoSaveDataBackup.txt", Text(Game(7, "01/01/2026 12:00:00+00:00"))}},
       7,
       {"Save file not found, progress restored from autoSaveDataBackup.txt."}},
      {"the newer one damaged",
       {{"saveDataBackup.txt", Text(Game(6))}, {"autoSaveDataBackup.txt", "{\"version\": \"1.2"}},
       6,
       {"Save file not found, progress restored from saveDataBackup.txt."}},
      {"the newer one from a newer game",
       {{"saveDataBackup.txt", Text(Game(6))}, {"autoSaveDataBackup.txt", Text(Game(9, "", "1.3"))}},
       6,
       {"Save file not found, progress restored from saveDataBackup.txt."}},
      {"only one, cut short",
       {{"saveDataBackup.txt", CutText(Game(6))}},
       6,
       {"Save file not found, progress partly restored from saveDataBackup.txt."}},
      {"both damaged",
       {{"saveDataBackup.txt", "{"}, {"autoSaveDataBackup.txt", ""}},
       0,
       {"Save file not found, starting a new game."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    for (const auto& [name, text] : c.files) storage.SetFile(name, text);
    const SaveData save = SaveSystem::LoadDataJson("");
    EXPECT_EQ(save.newGame, c.expectedWave == 0);
    EXPECT_EQ(save.wave, c.expectedWave == 0 ? 1 : c.expectedWave);
    EXPECT_EQ(messages, c.expectedMessages);
    EXPECT_TRUE(DamagedCopies().empty());
    for (const auto& [name, text] : c.files) EXPECT_EQ(storage.File(name), text);  // backups stay as they were
  }
}

// A headless run's clock runs ahead of real time and starts from real time again on the next
// run, so the game's dates put the previous run's quit save after this run's autosaves. The
// files were still written in the order the game was played.
TEST_F(SaveRestoreTest, TheNewestCopyIsTheOneWrittenLastWhateverTheGameClockSaid) {
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(10, "01/01/2026 12:10:00+00:00"), false));  // first run's quit
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(11, "01/01/2026 12:02:00+00:00"), true));   // second run
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(12, "01/01/2026 12:03:00+00:00"), true));
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(13, "01/01/2026 12:04:00+00:00"), false));
  storage.SetFile(SaveSystem::saveDataPath, CutText(Game(13)).substr(0, 5));
  const SaveData save = SaveSystem::LoadDataJson("");
  EXPECT_EQ(save.wave, 12);
  EXPECT_EQ(messages, std::vector<std::string>{"Save file is damaged, progress restored from autoSaveData.txt."});

  // The first choice follows the same rule.
  Reset();
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(20, "01/01/2026 12:30:00+00:00"), false));
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(21, "01/01/2026 12:05:00+00:00"), true));
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 21);
  EXPECT_TRUE(messages.empty());
}

// A crash mid-session leaves the quit save of the session before and a run of autosaves; when
// the last autosave is damaged, its backup (the autosave a minute earlier) is newer than the
// quit save and is the game restored. A backup keeps the time its content was written.
TEST_F(SaveRestoreTest, ADamagedAutosaveComesBackFromItsBackupWhenThatIsNewerThanTheQuitSave) {
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(10), false));  // the session before ends
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(11), true));   // this session's autosaves
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(12), true));
  ASSERT_TRUE(SaveSystem::SaveDataJson(Game(13), true));
  ASSERT_LT(*storage.LastWriteTime(SaveSystem::saveDataPath), *storage.LastWriteTime(SaveSystem::autoSaveDataBackupPath));
  storage.SetFile(SaveSystem::autoSaveDataPath, CutText(Game(13)).substr(0, 5));
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 12);
  EXPECT_EQ(messages, std::vector<std::string>{"Save file is damaged, progress restored from autoSaveDataBackup.txt."});
}

TEST_F(SaveRestoreTest, AnUnreadableNewGameStillLoadsTheGameAndOnlyAMissingOrTrueOneStartsANewGame) {
  struct Case {
    const char* member;  // nullptr: no newGame member
    bool newGame;
  };
  const Case cases[] = {{"\"no\"", false}, {"0", false},     {"null", false}, {"[true]", false},
                        {"{}", false},     {"NaN", false},   {"false", false}, {"true", true},
                        {nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member ? c.member : "(missing)");
    Reset();
    std::string text = Text(Game(9));
    const std::size_t from = text.find("\"newGame\"");
    const std::size_t to = text.find('\n', from);
    text.replace(from, to - from, c.member ? std::string("\"newGame\": ") + c.member + "," : std::string());
    storage.SetFile(SaveSystem::saveDataPath, text);
    const SaveData save = SaveSystem::LoadDataJson("");
    EXPECT_EQ(save.newGame, c.newGame);
    EXPECT_EQ(save.wave, 9);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_EQ(log.Count("'newGame' could not be read"), c.newGame || std::string(c.member) == "false" ? 0 : 1);
  }
}

TEST_F(SaveRestoreTest, ACutOffSaveIsPartlyRestoredOnlyWhenNoCopyIsWhole) {
  // No other copy: the game goes on from what the file held before the cut.
  storage.SetFile(SaveSystem::saveDataPath, CutText(Game(8)));
  SaveData save = SaveSystem::LoadDataJson("");
  EXPECT_FALSE(save.newGame);
  EXPECT_EQ(save.version, "1.2.9");
  EXPECT_EQ(save.wave, 8);
  EXPECT_EQ(save.maxWave, 8);
  ASSERT_TRUE(save.upgrades);
  EXPECT_EQ(save.upgrades->size(), 1u);
  EXPECT_EQ(messages, std::vector<std::string>{"Save file is damaged, progress partly restored from saveData.txt."});
  EXPECT_TRUE(log.Contains("Save file in memory/saveData.txt is damaged, partly restored the game from "
                           "memory/saveData.txt."));
  ASSERT_EQ(DamagedCopies().size(), 1u);
  EXPECT_EQ(storage.File(DamagedCopies()[0]), CutText(Game(8)));

  // A whole copy, even an older one, comes first.
  Reset();
  storage.SetFile(SaveSystem::autoSaveDataBackupPath, Text(Game(5)));
  storage.SetFile(SaveSystem::saveDataPath, CutText(Game(8)));
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 5);
  EXPECT_EQ(messages, std::vector<std::string>{"Save file is damaged, progress restored from autoSaveDataBackup.txt."});

  // The newest readable part wins when the chosen file holds nothing at all.
  Reset();
  storage.SetFile(SaveSystem::autoSaveDataPath, CutText(Game(7)));
  storage.SetFile(SaveSystem::saveDataPath, "");
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 7);
  EXPECT_EQ(messages, std::vector<std::string>{"Save file is damaged, progress partly restored from autoSaveData.txt."});

  // What is left must still be a game: a version, and newGame read.
  const std::string text = Text(Game(8));
  for (const std::string& cut : {text.substr(0, text.find("\"newGame\"")), text.substr(0, text.find("\"version\"") + 15)}) {
    SCOPED_TRACE(cut);
    Reset();
    storage.SetFile(SaveSystem::saveDataPath, cut);
    EXPECT_TRUE(SaveSystem::LoadDataJson("").newGame);
    EXPECT_EQ(messages, kDamagedMessages);
    EXPECT_EQ(DamagedCopies().size(), 1u);
  }

  // A cut file from a newer game is refused as a whole one is.
  Reset();
  storage.SetFile(SaveSystem::saveDataPath, CutText(Game(8, "", "1.3")));
  EXPECT_TRUE(SaveSystem::LoadDataJson("").newGame);
  std::vector<std::string> expected = {"Trying to load save file from newer version of the game."};
  expected.insert(expected.end(), kDamagedMessages.begin(), kDamagedMessages.end());
  EXPECT_EQ(messages, expected);
}

TEST_F(SaveRestoreTest, OneUnreadableNumberCostsOnlyItsMemberAndTheFileLoadsAsItIs) {
  for (const char* value : {"1e400", "NaN", "-Infinity", "1" "0000000000000000000000000000000000000000e300"}) {
    SCOPED_TRACE(value);
    Reset();
    std::string text = Text(Game(9));
    text.replace(text.find("\"maxWave\": 9"), 12, std::string("\"maxWave\": ") + value);
    storage.SetFile(SaveSystem::saveDataPath, text);
    const SaveData save = SaveSystem::LoadDataJson("");
    EXPECT_FALSE(save.newGame);
    EXPECT_EQ(save.wave, 9);
    EXPECT_EQ(save.maxWave, 1);
    EXPECT_EQ(save.upgrades->size(), 2u);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(log.Count("saveData.txt: Could not read member 'maxWave'"), 1);
    EXPECT_EQ(storage.File(SaveSystem::saveDataPath), text);
  }
}

TEST_F(SaveRestoreTest, ASaveNestedSixtyFourDeepLoadsAsAGame) {
  std::string text = Text(Game(9));
  text.replace(text.find("\"wave\""), 0, "\"extra\": " + std::string(63, '[') + std::string(63, ']') + ",\n  ");
  storage.SetFile(SaveSystem::saveDataPath, text);
  const SaveData save = SaveSystem::LoadDataJson("");
  EXPECT_FALSE(save.newGame);
  EXPECT_EQ(save.wave, 9);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SaveRestoreTest, DamagedSettingsComeBackFromTheirBackup) {
  SettingSaveData saved;
  saved.sound = false;
  saved.cameraZoom = 3.5f;
  saved.purchaseMultiplier = 2;
  const std::string good = SaveJsonWriter::Write(saved);
  struct Case {
    const char* what;
    std::optional<std::string> settings, backup;
    bool sound;
    float cameraZoom;
    const char* logged;  // nullptr: nothing logged
  };
  const Case cases[] = {
      {"damaged, with a good backup", "{\"sound\": tr", good, false, 3.5f,
       "Settings file in memory/settings.txt is damaged, restored the settings from memory/settingsBackup.txt."},
      {"empty, with a good backup", "", good, false, 3.5f, "restored the settings from memory/settingsBackup.txt."},
      {"missing, with a good backup", std::nullopt, good, false, 3.5f,
       "Settings file not found, restored the settings from memory/settingsBackup.txt."},
      {"cut short, backup damaged", good.substr(0, good.find("cameraZoom")), "[", false, 5.0f,
       "kept the settings read from memory/settings.txt before its damage."},
      {"empty, no backup", "", std::nullopt, true, 5.0f, "using the default settings."},
      {"neither file", std::nullopt, std::nullopt, true, 5.0f, nullptr},
      {"whole", good, "", false, 3.5f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    if (c.backup) storage.SetFile(SaveSystem::settingsBackupPath, *c.backup);
    if (c.settings) storage.SetFile(SaveSystem::settingsPath, *c.settings);
    const SettingSaveData settings = SaveSystem::LoadSettingsJson();
    EXPECT_EQ(settings.sound, c.sound);
    EXPECT_EQ(settings.cameraZoom, c.cameraZoom);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_TRUE(messages.empty());
  }
}

}  // namespace
}  // namespace redoubt
