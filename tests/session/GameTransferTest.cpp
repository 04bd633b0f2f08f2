// A game brought in from outside (an import, a restore point) is read by the load's own reader
// and guards and taken only whole; restore points keep the last three, newest first, without
// ever losing one to a failed write; exports are named by their time and never written over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FaultyStorage.h"
#include "session/GameExports.h"
#include "session/RestorePoints.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"
#include "tests/session/SaveFolderFixture.h"

namespace redoubt {
namespace {

// Adds what these tests share: a small started game, a way to spoil one part of its text, and
// access to the folder of the restore points.
class GameTransferTest : public testing::SaveFolderFixture {
 protected:
  // The game is marked as started because the check refuses one that is not. The health is above
  // zero so that a test can tell a fallen redoubt from this one.
  static SaveData Game(int wave, int level, std::string lastPlayed = "04/01/2027 22:15:00+00:00") {
    SaveData save;
    save.version = "1.2.9";
    save.newGame = false;
    save.wave = wave;
    save.redoubt.level = level;
    save.redoubt.health = 700;
    save.lastPlayed = std::move(lastPlayed);
    return save;
  }
  // Changes the first match and no other. If the text to replace is not there the test fails, so a
  // case cannot quietly run on the unspoiled game.
  static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  // Gives the subfolder itself, so a test can break a file or make the next write fail right where
  // the restore points are kept.
  FaultyStorage& RestoreFolder() { return *storage.Subfolder(RestorePoints::folderName); }
};

TEST_F(GameTransferTest, AGameTextIsTakenOnlyWholeAndTheRefusalSaysWhy) {
  // The spoiled records below are this text with one change or cut, so a refusal can be put down
  // to that change.
  const std::string good = Text(Game(31, 12));
  struct Case {
    const char* what;
    std::string text;
    const char* problem;  // nullptr: taken
  };
  // The two large waves mark the border: 5000 fits an int and is taken, while 3000000000 is above
  // the largest 32-bit int, 2147483647, and is refused.
  const Case cases[] = {
      {"a whole game", good, nullptr},
      // The reader takes it; the wave manager holds it to the last wave as the game loads it.
      {"a wave beyond the last", Replaced(good, "\"wave\": 31", "\"wave\": 5000"), nullptr},
      {"empty", "", "it is empty"},
      {"only blanks", " \n\t ", "it is empty"},
      {"not JSON", "my game at wave 31", "it is not a saved game"},
      {"a list, not a record", "[1, 2]", "it is not a saved game"},
      {"cut off", good.substr(0, good.size() / 2), "it is cut off or broken"},
      {"from a newer game", Replaced(good, "\"1.2.9\"", "\"1.3\""), "it is from a newer version of the game (1.3)"},
      {"without a version", Replaced(good, "\"version\": \"1.2.9\"", "\"version\": null"), "it has no valid version"},
      {"a wave beyond any whole number", Replaced(good, "\"wave\": 31", "\"wave\": 3000000000"),
       "its member 'wave' cannot be read (expected an integer in the int range, found number 3000000000)"},
      {"a wave in words", Replaced(good, "\"wave\": 31", "\"wave\": \"thirty-one\""), "its member 'wave' cannot be read"},
      {"a wave beyond any number", Replaced(good, "\"wave\": 31", "\"wave\": 1e400"), "its member 'wave' cannot be read"},
      {"a game not started", Replaced(good, "\"newGame\": false", "\"newGame\": true"), "it holds no game yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveSystem::Checked checked = SaveSystem::CheckGameText(c.text);
    // A taken game must also leave the problem empty, so that a caller can't show a stale reason.
    if (!c.problem) {
      ASSERT_TRUE(checked.record) << checked.problem;
      EXPECT_EQ(checked.problem, "");
      continue;
    }
    EXPECT_FALSE(checked.record);
    // The expected reason need only be part of the message, which lets a case give the beginning
    // and leave out the details.
    EXPECT_NE(checked.problem.find(c.problem), std::string::npos) << checked.problem;
  }
  EXPECT_TRUE(messages.empty()) << "a check shows nothing; its caller says what it refused";
  EXPECT_TRUE(storage.Names().empty()) << "a check sets nothing aside";
}

TEST_F(GameTransferTest, TheLastThreeRestorePointsAreKeptNewestFirstAndABrokenOneIsListedAsBroken) {
  // Four games go into three slots, so the first is pushed out and falls 4, 3 and 2 remain, with
  // waves 40, 30 and 20.
  for (int fall = 1; fall <= 4; ++fall) {
    ASSERT_TRUE(RestorePoints::Keep(Text(Game(10 * fall, fall, "0" + std::to_string(fall) + "/01/2027 22:15:00+00:00")), {&storage}));
  }
  std::vector<RestorePoints::Entry> kept = RestorePoints::List({&storage});
  ASSERT_EQ(kept.size(), 3u);
  const int waves[] = {40, 30, 20};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(kept[i].broken);
    EXPECT_EQ(kept[i].wave, waves[i]);
    EXPECT_EQ(kept[i].level, 4 - i);
  }
  EXPECT_EQ(RestorePoints::Describe(kept[0]), "04/01/2027 22:15, wave 40, level 4");
  // Counts every name in the folder, so a leftover from writing would show as a fourth.
  EXPECT_EQ(RestoreFolder().Names().size(), 3u) << "no staged file is left behind";

  // The text lacks its closing brace, as if cut off in writing. Slots count from 1 and the list
  // from 0, so slot 2 is kept[1].
  RestoreFolder().SetFile(RestorePoints::SlotName(2), "{\"version\": \"1.2.9\", \"wave\": 3");
  kept = RestorePoints::List({&storage});
  ASSERT_EQ(kept.size(), 3u);
  // The broken point keeps its place in the list with its reason, so the slots after it do not
  // shift, but reading it yields no game.
  EXPECT_TRUE(kept[1].broken);
  EXPECT_NE(RestorePoints::Describe(kept[1]).find("Broken restore point (it is cut off or broken"), std::string::npos);
  EXPECT_FALSE(RestorePoints::Read(2, {&storage}).record);
}

TEST_F(GameTransferTest, ARestorePointThatCannotBeWrittenLeavesTheOthersAsTheyWere) {
  ASSERT_TRUE(RestorePoints::Keep(Text(Game(10, 1)), {&storage}));
  ASSERT_TRUE(RestorePoints::Keep(Text(Game(20, 2)), {&storage}));
  ASSERT_TRUE(RestorePoints::Keep(Text(Game(30, 3)), {&storage}));
  // Taken while all three slots are full, when keeping one more would have to push the oldest out.
  // Slot n is at index n - 1.
  const std::vector<std::string> before = {*RestoreFolder().File(RestorePoints::SlotName(1)),
                                           *RestoreFolder().File(RestorePoints::SlotName(2)),
                                           *RestoreFolder().File(RestorePoints::SlotName(3))};
  // Both ways of failing are tried in turn against the same copies, so the second pass also shows
  // that the first left nothing changed.
  for (const StorageOperation failing : {StorageOperation::Write, StorageOperation::Sync}) {
    RestoreFolder().FailNext(failing);
    EXPECT_FALSE(RestorePoints::Keep(Text(Game(40, 4)), {&storage}));
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_EQ(RestoreFolder().File(RestorePoints::SlotName(slot)), before[slot - 1]) << slot;
    }
    // Still three names: the failed attempt leaves no partly written file beside the slots.
    EXPECT_EQ(RestoreFolder().Names().size(), 3u);
  }
}

// Health is taken out of the text, and the check then reports it as missing instead of as zero.
// Level and wave must come through unchanged.
TEST_F(GameTransferTest, ARestorePointOfAFallHoldsNoRedoubtHealthSoTheGameStartsItWhole) {
  SaveData fallen = Game(41, 12);
  fallen.redoubt.health = 0;
  const SaveSystem::Checked checked = SaveSystem::CheckGameText(RestorePoints::WithoutRedoubtHealth(Text(fallen)));
  ASSERT_TRUE(checked.record) << checked.problem;
  EXPECT_TRUE(checked.record->redoubt.healthMissing);
  EXPECT_EQ(checked.record->redoubt.level, 12);
  EXPECT_EQ(checked.record->wave, 41);
}

TEST_F(GameTransferTest, ExportsAreNamedByTheirMinuteNeverWrittenOverAndTheNewestIsTheLastWritten) {
  // The seconds are dropped, not rounded: 22:15:59 still gives 2215.
  EXPECT_EQ(GameExports::ExportName(DateTime::FromLocal({2027, 1, 4, 22, 15, 59, 0}, 60)), "redoubt-2027-01-04-2215.json");
  // The fixture's clock stands at 31/01/2026 14:05.
  const auto first = GameExports::Write("first", {&storage});
  // The clock has not moved, so this export wants the same name and gets "-2" before the ending
  // instead of replacing the first.
  const auto second = GameExports::Write("second", {&storage});
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, "redoubt-2026-01-31-1405.json");
  EXPECT_EQ(*second, "redoubt-2026-01-31-1405-2.json");
  // Sorting by name alone would choose wrongly: '-' comes before '.', which puts "1405-2.json"
  // ahead of "1405.json" although it was written later.
  EXPECT_EQ(GameExports::Newest({&storage}), second);
  std::string text;
  std::string problem;
  ASSERT_TRUE(GameExports::Read(*first, text, problem, {&storage})) << problem;
  EXPECT_EQ(text, "first");
  // Names from outside the folder's own never reach another file.
  storage.SetFile(SaveSystem::saveDataPath, "the game");
  // The save file does exist at this point, so "saveData.txt" is refused for its name and not for
  // want of a file.
  for (const std::string name : {"../saveData.txt", "saveData.txt", "/etc/passwd", "redoubt-../../x.json"}) {
    SCOPED_TRACE(name);
    // The text still holds what an earlier read put there; emptied first, it shows that a refused
    // read fills in nothing.
    text.clear();
    EXPECT_FALSE(GameExports::Read(name, text, problem, {&storage}));
    EXPECT_EQ(text, "");
  }
}

}  // namespace
}  // namespace redoubt
