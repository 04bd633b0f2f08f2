#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"
#include "tests/session/SessionFixture.h"

namespace redoubt {
namespace {

using testing::SessionAssets;
using testing::SessionScene;

SaveData Game(int wave) {
  SaveData save;
  save.version = SaveSystem::GameVersion();
  save.newGame = false;
  save.wave = wave;
  save.lastPlayed = "01/01/2026 12:00:00+00:00";
  return save;
}

std::string Text(const SaveData& save) { return SaveJsonWriter::Write(save); }

// Two saves made, so the folder holds game 2 with game 1 as its backup.
class SaveFileSafetyTest : public ::testing::Test {
 protected:
  SaveFileSafetyTest() {
    EXPECT_TRUE(SaveSystem::SaveDataJson(Game(1), false));
    EXPECT_TRUE(SaveSystem::SaveDataJson(Game(2), false));
    log.Clear();
  }

  SessionAssets assets;
  Scene scene;
  EventManager& bus = scene.CreateObject("Event Manager").AddComponent<EventManager>();
  LogCapture log;
};

// A save that cannot be completed (disk full, failed sync or rename) must not cost the older
// generation: the backup turns over only once the new file is in place.
TEST_F(SaveFileSafetyTest, AFailedSaveKeepsBothTheFileAndItsBackup) {
  for (const StorageOperation failing : {StorageOperation::Write, StorageOperation::Sync, StorageOperation::Rename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    assets.storage.FailNext(failing);
    EXPECT_FALSE(SaveSystem::SaveDataJson(Game(3), false));
    EXPECT_EQ(assets.storage.File("saveData.txt"), Text(Game(2)));
    EXPECT_EQ(assets.storage.File("saveDataBackup.txt"), Text(Game(1)));
    EXPECT_EQ(assets.storage.Names(), (std::vector<std::string>{"saveData.txt", "saveDataBackup.txt"}));
  }
  EXPECT_TRUE(SaveSystem::SaveDataJson(Game(3), false));
  EXPECT_EQ(assets.storage.File("saveData.txt"), Text(Game(3)));
  EXPECT_EQ(assets.storage.File("saveDataBackup.txt"), Text(Game(2)));
}

// A file that cannot be read cannot be copied; the backup it would have replaced stays whole,
// and the save itself still goes ahead.
TEST_F(SaveFileSafetyTest, AFailedBackupCopyKeepsThePreviousBackup) {
  assets.storage.FailNext(StorageOperation::Copy);
  EXPECT_TRUE(SaveSystem::SaveDataJson(Game(3), false));
  EXPECT_EQ(assets.storage.File("saveData.txt"), Text(Game(3)));
  EXPECT_EQ(assets.storage.File("saveDataBackup.txt"), Text(Game(1)));
  EXPECT_TRUE(log.Contains("the previous backup is kept"));

  assets.storage.FailNext(StorageOperation::Copy);
  SaveSystem::BackupExistingFile("saveData.txt", "saveDataBackup.txt");
  EXPECT_EQ(assets.storage.File("saveDataBackup.txt"), Text(Game(1)));
  EXPECT_EQ(assets.storage.Names(), (std::vector<std::string>{"saveData.txt", "saveDataBackup.txt"}));

  SaveSystem::BackupExistingFile("saveData.txt", "saveDataBackup.txt");
  EXPECT_EQ(assets.storage.File("saveDataBackup.txt"), Text(Game(3)));
}

// Dates at the ends of what the save form can write load, play and are written back as they
// were; time played from them is the true, finite number of seconds, and never negative.
TEST(SaveDates, DatesFromYearOneToYear9999LoadAndAreWrittenBackUnchanged) {
  const std::string texts[] = {"01/01/9999 00:00:00+00:00", "31/12/9999 23:59:59+14:59", "01/01/0001 00:00:00+14:00",
                               "01/01/0001 00:00:00-14:59", "29/02/1600 12:00:00+01:00", "11/04/2262 23:47:17+00:00"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto parsed = SaveSystem::ParseDateTime(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(SaveSystem::FormatDateTime(*parsed), text);
  }
  EXPECT_LT(*SaveSystem::ParseDateTime("01/01/0001 00:00:00+14:00"), *SaveSystem::ParseDateTime("01/01/0001 00:00:00-14:59"));

  SessionAssets assets;
  SaveData save = Game(5);
  save.startedPlaying = "31/12/9999 12:00:00+00:00";
  save.lastPlayed = "01/01/9999 00:00:00+00:00";
  save.lastPrestige = "01/01/0001 00:00:00+00:00";
  assets.storage.SetFile("saveData.txt", Text(save));
  {
    SessionScene run(assets);
    run.Run(assets, 1.5);
    const auto stat = [&](const std::string& key) {
      const auto found = std::find_if(run.journal->stats.begin(), run.journal->stats.end(),
                                      [&](const auto& s) { return s.key == key; });
      return found == run.journal->stats.end() ? std::nan("") : found->value;
    };
    const double total = stat("Time Played Total");
    const double thisPrestige = stat("Time Played This Prestige Total");
    ASSERT_TRUE(std::isfinite(total) && std::isfinite(thisPrestige));
    // A start nearly 8,000 years ahead is no time played yet; 2,025 years back is the true
    // count (a wrapped count would give some 210 years).
    EXPECT_EQ(total, 0.0);
    EXPECT_NEAR(thisPrestige, 2025.0 * 365.2425 * 86400.0, 1e8);
    run.scene.NotifyApplicationQuit();
  }
  std::vector<std::string> errors;
  const auto written = SaveJsonReader::ReadSaveData(*assets.storage.File("saveData.txt"), errors);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->startedPlaying, "31/12/9999 12:00:00+00:00");
  EXPECT_EQ(written->lastPrestige, "01/01/0001 00:00:00+00:00");
}

}  // namespace
}  // namespace redoubt
