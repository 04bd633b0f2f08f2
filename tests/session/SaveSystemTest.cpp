/*
 * Drives the static save system through whole loads and saves, mostly on an in-memory folder that
 * can be told to fail an operation, and once on a real folder. A test puts files in place, calls a
 * load or a save, then compares the returned record, the player's messages, the log and the files
 * left behind. The storage and the game version are shared by the whole save system, so a table
 * test that needs a clean folder for each case points it at a new one first. The wave number marks
 * which file a loaded record came from.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/FaultyStorage.h"
#include "platform/FileStorage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"
#include "tests/session/SaveFolderFixture.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

using namespace std::chrono_literals;

const char* const kDamagedMessages[] = {"Save file is damaged, starting a new game.",
                                        "You might be able to recover your progress from backup.",
                                        "More info on Discord."};

// The save system on an in-memory folder, with saves of a known wave.
class SaveSystemTest : public testing::SaveFolderFixture {
 protected:
  // Clearing newGame lets a test tell a record read from a file from the one a load returns when
  // it starts over, which has newGame set. Tests pass another version to make a record too new,
  // and another lastPlayed to rank copies during a restore.
  static SaveData Game(int wave, std::string version = "1.2.9", std::string lastPlayed = "01/01/2026 12:00:00+00:00") {
    SaveData save;
    save.version = std::move(version);
    save.newGame = false;
    save.wave = wave;
    save.lastPlayed = std::move(lastPlayed);
    return save;
  }
};

// A first start has lost nothing: the player is told nothing, only the log has the line (a
// start that found damaged backups still says it started over: see SaveRestoreTest).
TEST_F(SaveSystemTest, NoSaveFileStartsANewGameWithoutAMessage) {
  const SaveData save = SaveSystem::LoadDataJson("");
  EXPECT_TRUE(save.newGame);
  // The version is optional, and a new game leaves it unset instead of filling in the running
  // game's version.
  EXPECT_FALSE(save.version);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(log.Contains("Save file not found, starting a new game."));
}

TEST_F(SaveSystemTest, LoadsTheNewerOfSaveAndAutosaveAndPrefersTheSaveOnATie) {
  struct Case {
    const char* what;
    bool save, autoSave;
    int saveSecond, autoSaveSecond;
    int expectedWave;
  };
  // Neither record is given a counter, so the two rank equal there and the file times decide.
  // Where both exist, one second is enough: 11 against 10 loads the autosave's wave 20, 12 against
  // 11 loads the save's wave 10.
  const Case cases[] = {
      {"only the autosave", false, true, 0, 10, 20},
      {"only the save", true, false, 10, 0, 10},
      {"autosave written later, save holds the higher wave", true, true, 10, 11, 20},
      {"save written later", true, true, 12, 11, 10},
      {"equal times", true, true, 10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyStorage fresh;
    SaveSystem::UseStorage(&fresh);
    // Both times are offsets from one fixed point, so the tie is exact and does not depend on how
    // fast the test runs.
    const auto base = Storage::TimePoint{} + 1000h;
    if (c.save) {
      fresh.SetFile(SaveSystem::saveDataPath, Text(Game(10)));
      // Set after the content, so that this chosen time is the one that stands when the load
      // compares the files.
      fresh.SetLastWriteTime(SaveSystem::saveDataPath, base + std::chrono::seconds(c.saveSecond));
    }
    if (c.autoSave) {
      fresh.SetFile(SaveSystem::autoSaveDataPath, Text(Game(20)));
      fresh.SetLastWriteTime(SaveSystem::autoSaveDataPath, base + std::chrono::seconds(c.autoSaveSecond));
    }
    const SaveData save = SaveSystem::LoadDataJson("");
    EXPECT_FALSE(save.newGame);
    EXPECT_EQ(save.wave, c.expectedWave);
  }
  EXPECT_TRUE(messages.empty());
}

// A data folder copied without its file times (cp -r, a phone backup) must still load the game
// saved last: the counter in each save ranks first, the times only among equal counters (files
// from builds without a counter count 0). The loaded record carries the highest counter of all
// copies, so the session's next save ranks above every one of them.
TEST_F(SaveSystemTest, TheSaveCounterRanksCopiesAheadOfFileTimes) {
  struct File {
    const std::string* name;
    int counter, wave, second;
  };
  struct Case {
    const char* what;
    std::vector<File> files;
    int expectedWave, expectedCounter;
  };
  // These are references, so &save in the table is the address of the save system's own path
  // string and stays valid for the whole test.
  const std::string& save = SaveSystem::saveDataPath;
  const std::string& autoSave = SaveSystem::autoSaveDataPath;
  const std::string& saveBackup = SaveSystem::saveDataBackupPath;
  // In the first case counter 30 beats 20 although its file time is 40 seconds earlier. In the
  // last, the save with counter 50 is loaded in spite of the backup's 60, but the returned record
  // carries 60: choosing the game and choosing the counter are separate steps.
  const Case cases[] = {
      {"copied folder: the older save got the later time", {{&save, 20, 23, 50}, {&autoSave, 30, 31, 10}}, 31, 30},
      {"no counters: the later time", {{&save, 0, 23, 10}, {&autoSave, 0, 31, 50}}, 31, 0},
      {"a counted save beats an uncounted later one", {{&save, 0, 23, 50}, {&autoSave, 1, 31, 10}}, 31, 1},
      {"equal counters: the later time", {{&save, 7, 23, 50}, {&autoSave, 7, 31, 10}}, 23, 7},
      {"a backup never ranks above its save file", {{&save, 50, 50, 10}, {&saveBackup, 60, 60, 90}}, 50, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyStorage fresh;
    SaveSystem::UseStorage(&fresh);
    for (const File& file : c.files) {
      SaveData game = Game(file.wave);
      game.saveCounter = file.counter;
      fresh.SetFile(*file.name, Text(game));
      fresh.SetLastWriteTime(*file.name, Storage::TimePoint{} + 1000h + std::chrono::seconds(file.second));
    }
    const SaveData loaded = SaveSystem::LoadDataJson("");
    EXPECT_FALSE(loaded.newGame);
    EXPECT_EQ(loaded.wave, c.expectedWave);
    EXPECT_EQ(loaded.saveCounter, c.expectedCounter);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(SaveSystemTest, VersionsCompareComponentByComponentWithMissingOnesLowest) {
  struct Case {
    const char* game;
    std::optional<std::string> saved;
    bool valid;
  };
  // Components compare as numbers, so 1.10 is newer than 1.2.9, which a text comparison would get
  // wrong. A missing component ranks below zero: game 1.2.0 reads a 1.2 save, but game 1.2 refuses
  // a 1.2.0 save. The form counts too: a lone "1" would rank as older, yet it is refused, as are
  // five components, a sign, a blank, a letter, an empty component and a number too large for a
  // 32-bit integer.
  const Case cases[] = {
      {"1.2.9", "1.2.9", true},   {"1.2.9", "1.2.8", true},    {"1.2.9", "1.2", true},
      {"1.2.9", "0.9.9.9", true}, {"1.2.9", "1.3", false},     {"1.2.9", "1.10", false},
      {"1.2.0", "1.2", true},     {"1.2", "1.2.0", false},     {"1.2.0", "1.2.0.1", false},
      {"1.2.9", std::nullopt, false}, {"1.2.9", "", false},    {"1.2.9", "1", false},
      {"1.2.9", "1.2.3.4.5", false},  {"1.2.9", "1.-2", false}, {"1.2.9", "1..2", false},
      {"1.2.9", " 1.2", false},   {"1.2.9", "1.2a", false},    {"1.2.9", "99999999999.1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " reading " + c.saved.value_or("(none)"));
    SaveSystem::SetGameVersion(c.game);
    SaveData save;
    save.version = c.saved;
    EXPECT_EQ(SaveSystem::CheckIfSaveDataIsValid(save), c.valid);
  }
}

TEST_F(SaveSystemTest, ANewerSaveIsRefusedWithFourMessagesADamagedCopyAndANewGame) {
  storage.SetFile(SaveSystem::saveDataPath, Text(Game(50, "1.3")));
  // Even a good older copy is not restored over a newer game's progress.
  storage.SetFile(SaveSystem::saveDataBackupPath, Text(Game(40)));
  const SaveData save = SaveSystem::LoadDataJson("");
  EXPECT_TRUE(save.newGame);
  // The whole list is compared, so the order matters: the specific reason comes first, then the
  // three general lines.
  const std::vector<std::string> expected = {"Trying to load save file from newer version of the game.",
                                             kDamagedMessages[0], kDamagedMessages[1], kDamagedMessages[2]};
  EXPECT_EQ(messages, expected);
  EXPECT_TRUE(log.Contains("Trying to load save file from newer version of the game."));
  EXPECT_TRUE(log.Contains("Save file in memory/saveData.txt is damaged, starting a new game."));
  EXPECT_EQ(DamagedCopies(), std::vector<std::string>{"saveDataDamaged_20260131T140509.txt"});
  // The check above proves that the copy exists, so equality here also means that the refused save
  // is still in its own place. A refused save is copied, whereas a restore takes the damaged file
  // away.
  EXPECT_EQ(storage.File("saveDataDamaged_20260131T140509.txt"), storage.File(SaveSystem::saveDataPath));
}

TEST_F(SaveSystemTest, ADamagedSaveWithNoValidCopyStartsANewGameAndIsSetAside) {
  // The texts fail at different stages: some are cut short or hold an array where an object is
  // needed, others are well-formed JSON whose version is absent or not numeric. All must end in
  // the same way.
  const std::string damaged[] = {"", "{\"wave\": 5", "{\"wave\": 5}", "{\"version\": \"one\"}", "[]"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    FaultyStorage fresh;
    SaveSystem::UseStorage(&fresh);
    // The message list belongs to the fixture and outlives each case's folder, so it has to be
    // emptied by hand.
    messages.clear();
    fresh.SetFile(SaveSystem::autoSaveDataPath, text);
    // The only other copy is unreadable as well, so the restore finds no candidate and a new game
    // is the one way left.
    fresh.SetFile(SaveSystem::saveDataBackupPath, "garbage");
    const SaveData save = SaveSystem::LoadDataJson("");
    EXPECT_TRUE(save.newGame);
    // Two of the texts contain wave 5; getting 1 shows that nothing from a refused record leaks
    // into the new game.
    EXPECT_EQ(save.wave, 1);
    EXPECT_EQ(messages, std::vector<std::string>(std::begin(kDamagedMessages), std::end(kDamagedMessages)));
    // The set-aside copy has the same name for either save file: here the autosave is the damaged
    // one, yet the copy is called saveDataDamaged.
    EXPECT_EQ(fresh.File("saveDataDamaged_20260131T140509.txt"), text);
    EXPECT_EQ(fresh.File(SaveSystem::autoSaveDataPath), text);  // the damaged file stays where it is
  }
}

TEST_F(SaveSystemTest, ADamagedSaveIsRestoredFromTheNewestValidCopy) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // written in this order
    std::string restoredFrom;
    int expectedWave;
  };
  const auto game = [](int wave, const char* lastPlayed, const char* version = "1.2.9") {
    return Text(Game(wave, version, lastPlayed));
  };
  // The damaged saveData.txt is last in every list, and files.back() below relies on that. With
  // both save files damaged, the backup last played at 11:00 wins over the one from 10:00. In the
  // last case the 12:00 autosave has version 2.0 and is passed over, so the 09:00 backup with wave
  // 4 is restored.
  const Case cases[] = {
      {"the other save file",
       {{"autoSaveData.txt", game(7, "01/01/2026 12:00:00+00:00")}, {"saveData.txt", "{\"version\": "}},
       "autoSaveData.txt", 7},
      {"the backup, both save files damaged",
       {{"autoSaveDataBackup.txt", game(5, "01/01/2026 10:00:00+00:00")},
        {"saveDataBackup.txt", game(6, "01/01/2026 11:00:00+00:00")},
        {"autoSaveData.txt", "{}"},
        {"saveData.txt", ""}},
       "saveDataBackup.txt", 6},
      // The backup file was copied last but holds the older game; a save file comes first.
      {"the newest game, not the newest file",
       {{"autoSaveData.txt", game(9, "01/01/2026 12:00:00+01:00")},
        {"autoSaveDataBackup.txt", game(8, "01/01/2026 11:30:00+01:00")},
        {"saveData.txt", "truncated {"}},
       "autoSaveData.txt", 9},
      {"past a copy from a newer game",
       {{"autoSaveData.txt", game(9, "01/01/2026 12:00:00+00:00", "2.0")},
        {"saveDataBackup.txt", game(4, "01/01/2026 09:00:00+00:00")},
        {"saveData.txt", "{\"version\": null}"}},
       "saveDataBackup.txt", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyStorage fresh;
    SaveSystem::UseStorage(&fresh);
    messages.clear();
    for (const auto& [name, text] : c.files) fresh.SetFile(name, text);
    const SaveData save = SaveSystem::LoadDataJson("");
    EXPECT_FALSE(save.newGame);
    EXPECT_EQ(save.wave, c.expectedWave);
    EXPECT_EQ(messages, std::vector<std::string>{"Save file is damaged, progress restored from " + c.restoredFrom + "."});
    const std::string damaged = c.files.back().second;
    EXPECT_EQ(fresh.File("saveDataDamaged_20260131T140509.txt"), damaged);
    // The damaged file is gone from its place, so the next save cannot back it up over a good copy.
    EXPECT_FALSE(fresh.File("saveData.txt"));
    // Taken after the restore and before the save, so the comparison isolates what the save does.
    // In the cases without a backup both sides are absent, which also shows that the save did not
    // create one.
    const auto backupBefore = fresh.File("saveDataBackup.txt");
    ASSERT_TRUE(SaveSystem::SaveDataJson(save, false));
    EXPECT_EQ(fresh.File("saveDataBackup.txt"), backupBefore);
  }
}

TEST_F(SaveSystemTest, AFailedReadOfTheChosenFileFallsBackToAnotherCopy) {
  storage.SetFile(SaveSystem::autoSaveDataPath, Text(Game(3)));
  storage.SetFile(SaveSystem::saveDataPath, Text(Game(4, "1.2.9", "01/01/2026 13:00:00+00:00")));
  // Both files hold whole games, so only this failure can make the load treat the chosen one as
  // damaged. Wave 3 in place of the later-played wave 4 shows that the other file was used.
  storage.FailNext(StorageOperation::Read);
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 3);
  EXPECT_EQ(messages, std::vector<std::string>{"Save file is damaged, progress restored from autoSaveData.txt."});
}

TEST_F(SaveSystemTest, MemberErrorsAreLoggedOneLineEachAndTheRestLoads) {
  storage.SetFile(SaveSystem::saveDataPath,
                  "{\"version\": \"1.0\", \"newGame\": false, \"wave\": \"ten\", \"maxWave\": [], \"startingWave\": 4}");
  // The wrong types in wave and maxWave leave both at their default of 1, and startingWave behind
  // them still reads 4, so a bad member does not end the reading. The record counts as valid,
  // hence no message to the player.
  const SaveData save = SaveSystem::LoadDataJson("");
  EXPECT_FALSE(save.newGame);
  EXPECT_EQ(save.wave, 1);
  EXPECT_EQ(save.maxWave, 1);
  EXPECT_EQ(save.startingWave, 4);
  EXPECT_EQ(log.Count("saveData.txt: Could not read member"), 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SaveSystemTest, SavesGoToTheirFilesAndKeepOneBackupOfThePreviousContent) {
  EXPECT_TRUE(SaveSystem::SaveDataJson(Game(1), false));
  // The first save has no previous content to keep, so no backup appears yet.
  EXPECT_EQ(storage.Names(), std::vector<std::string>{"saveData.txt"});
  EXPECT_TRUE(SaveSystem::SaveDataJson(Game(2), false));
  EXPECT_TRUE(SaveSystem::SaveDataJson(Game(3), true));
  EXPECT_TRUE(SaveSystem::SaveDataJson(Game(4), true));
  const std::vector<std::string> names = {"autoSaveData.txt", "autoSaveDataBackup.txt", "saveData.txt",
                                          "saveDataBackup.txt"};
  EXPECT_EQ(storage.Names(), names);
  // The file equals the text of the record as it was passed in, so saving stamps no counter or
  // time of its own; a caller that wants them must set them beforehand.
  EXPECT_EQ(storage.File("saveData.txt"), Text(Game(2)));
  EXPECT_EQ(storage.File("saveDataBackup.txt"), Text(Game(1)));
  EXPECT_EQ(storage.File("autoSaveData.txt"), Text(Game(4)));
  EXPECT_EQ(storage.File("autoSaveDataBackup.txt"), Text(Game(3)));
  // Saves and autosaves keep separate pairs of files; the autosave was written last, so it is the
  // one loaded.
  EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 4);
}

// Whatever single operation fails during a save, the file on disk is a whole game: the new one
// when the failure only touched the backup, otherwise the previous one.
TEST_F(SaveSystemTest, AFailureAtAnyStepOfASaveLeavesTheLastGoodSaveLoadable) {
  struct Case {
    StorageOperation operation;
    bool saveSucceeds;
    int loadedWave;
  };
  // Write, Sync and Rename fail before the new file has taken its place, so wave 2 is still
  // loaded. SyncFolder comes after the rename: the save reports failure, but wave 3 is already
  // there, so a false result does not prove that the old game is on disk. Copy only makes the
  // backup, and its failure does not fail the save.
  const Case cases[] = {
      {StorageOperation::Write, false, 2},  {StorageOperation::Sync, false, 2},
      {StorageOperation::Rename, false, 2}, {StorageOperation::SyncFolder, false, 3},
      {StorageOperation::Copy, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.operation));
    FaultyStorage fresh;
    SaveSystem::UseStorage(&fresh);
    messages.clear();
    ASSERT_TRUE(SaveSystem::SaveDataJson(Game(1), false));
    // The second save leaves a current file and a backup behind, so the third one goes through the
    // backup step and has a previous game to lose.
    ASSERT_TRUE(SaveSystem::SaveDataJson(Game(2), false));
    // Only lines from the failing save may count, so anything logged by the two good ones is
    // dropped.
    log.Clear();
    fresh.FailNext(c.operation);
    EXPECT_EQ(SaveSystem::SaveDataJson(Game(3), false), c.saveSucceeds);
    EXPECT_GT(fresh.Calls(c.operation), 0);
    EXPECT_FALSE(log.Lines().empty());  // every failure is logged
    // The temporary file must be gone after a failure at any of these steps, not just after a good
    // save.
    EXPECT_FALSE(fresh.Exists("saveData.txt.tmp"));
    EXPECT_EQ(SaveSystem::LoadDataJson("").wave, c.loadedWave);
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(SaveSystemTest, ATornWriteOfTheFirstSaveLeavesNoSaveFile) {
  storage.FailNext(StorageOperation::Write);
  EXPECT_FALSE(SaveSystem::SaveDataJson(Game(1), true));
  // No earlier file exists to fall back on, so the folder must end up empty; half-written text
  // left under the real name would be taken for a damaged save at the next load.
  EXPECT_TRUE(storage.Names().empty());
  EXPECT_TRUE(SaveSystem::LoadDataJson("").newGame);
}

TEST_F(SaveSystemTest, SettingsRoundTripAndAnEmptyOrMissingFileGivesDefaults) {
  // Comparing the written text checks every written member at once, so a new setting is covered
  // without another line here.
  EXPECT_EQ(SaveJsonWriter::Write(SaveSystem::LoadSettingsJson()), SaveJsonWriter::Write(SettingSaveData{}));
  storage.SetFile(SaveSystem::settingsPath, "");
  EXPECT_EQ(SaveJsonWriter::Write(SaveSystem::LoadSettingsJson()), SaveJsonWriter::Write(SettingSaveData{}));

  SettingSaveData settings;
  settings.sound = false;
  settings.cameraZoom = 3.3f;
  settings.purchaseMultiplier = 3;
  EXPECT_TRUE(SaveSystem::SaveSettingsJson(settings));
  EXPECT_EQ(storage.File(SaveSystem::settingsBackupPath), "");  // the previous content
  const SettingSaveData loaded = SaveSystem::LoadSettingsJson();
  EXPECT_FALSE(loaded.sound);
  // Exact equality is intended: the number must be written with enough digits to read back as the
  // same float.
  EXPECT_EQ(loaded.cameraZoom, 3.3f);
  EXPECT_EQ(loaded.purchaseMultiplier, 3);

  settings.music = false;
  storage.FailNext(StorageOperation::Sync);
  EXPECT_FALSE(SaveSystem::SaveSettingsJson(settings));
  // The failed save had music off, so reading it as on shows that the attempt did not touch the
  // earlier file.
  EXPECT_TRUE(SaveSystem::LoadSettingsJson().music);  // the previous file stands
  EXPECT_TRUE(messages.empty());
}

TEST(SaveDateTimeTest, DateTimesUseTheSaveFileFormAndReadBack) {
  // The last argument is the offset from UTC in minutes: -330 is written as -05:30, with one sign
  // for hours and minutes together. The day comes before the month, and 29 February is accepted
  // because 2024 is a leap year.
  const std::pair<DateTime, const char*> cases[] = {
      {DateTime::FromLocal({2026, 1, 31, 14, 5, 9, 0}, 60), "31/01/2026 14:05:09+01:00"},
      {DateTime::FromLocal({1999, 12, 1, 0, 0, 0, 0}, -330), "01/12/1999 00:00:00-05:30"},
      {DateTime::FromLocal({2024, 2, 29, 23, 59, 59, 0}, 0), "29/02/2024 23:59:59+00:00"},
  };
  for (const auto& [time, text] : cases) {
    EXPECT_EQ(SaveSystem::FormatDateTime(time), text);
    const auto parsed = SaveSystem::ParseDateTime(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, time);
    // Compared on its own, so the test does not depend on whether equality of two DateTime values
    // looks at the offset.
    EXPECT_EQ(parsed->utcOffsetMinutes, time.utcOffsetMinutes);
  }
  // Refused are a missing offset, year-first order, a day that 2025 does not have, hour 24, month
  // 13, a letter among the digits and an offset of 15 hours. A value out of range is rejected, not
  // carried over into the next day or month.
  for (const char* bad : {"", "31/01/2026 14:05:09", "2026-01-31 14:05:09+01:00", "29/02/2025 10:00:00+00:00",
                          "31/01/2026 24:00:00+00:00", "31/13/2026 10:00:00+00:00", "3a/01/2026 10:00:00+00:00",
                          "31/01/2026 10:00:00+15:00"}) {
    EXPECT_FALSE(SaveSystem::ParseDateTime(bad)) << bad;
  }
}

// The same save and load through a real folder, as the game runs them.
TEST(SaveSystemFileTest, SavesAndLoadsThroughARealFolderLeavingNoTemporaryFile) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  const testing::ScratchFolder scratch;
  const std::filesystem::path folder = scratch.Path();
  {
    FileStorage storage(folder / "data");
    SaveSystem::UseStorage(&storage);
    SaveData save;
    // Taking the current version keeps the record valid whatever version an earlier test has set.
    save.version = SaveSystem::GameVersion();
    save.newGame = false;
    save.wave = 77;
    EXPECT_TRUE(SaveSystem::SaveDataJson(save, false));
    save.wave = 78;
    // The second save has to replace an existing file and make a backup, two steps the first one
    // does not need.
    EXPECT_TRUE(SaveSystem::SaveDataJson(save, false));
    EXPECT_EQ(SaveSystem::LoadDataJson("").wave, 78);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives the names in no particular order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"saveData.txt", "saveDataBackup.txt"}));
    // The save system keeps only a pointer, and the storage ends with this block, so it has to be
    // detached first.
    SaveSystem::UseStorage(nullptr);
  }
}

}  // namespace
}  // namespace redoubt
