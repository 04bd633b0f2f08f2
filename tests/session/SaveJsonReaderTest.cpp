/*
 * Runs hand-written and generated bad texts through ReadSaveData and ReadSettingSaveData and
 * checks the record and the error list that come back. Most cases are rows of one table, each
 * pairing a text with whether a record is expected and what it should hold. Text with broken
 * structure, too much nesting or a root that is not an object gives no record and at least one
 * error. A value that is wrong only in itself leaves its member at the default, adds an error and
 * lets the reading go on. Unknown and missing members are no errors at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"

namespace redoubt {
namespace {

using Errors = std::vector<std::string>;

// Used for the truncated row, where half of this text has to be refused.
std::string ValidSaveText() {
  SaveData save;
  save.version = "0.1.0";
  save.newGame = false;
  save.wave = 12;
  save.redoubt = {100, 5, 3, 7.5};
  save.upgrades = std::vector<UpgradeSaveData>{{"Turret Damage", 4}};
  return SaveJsonWriter::Write(save);
}

// A save whose members start after `{` and end before the closing brace.
std::string WithMembers(const std::string& members) {
  // The maxWave of 9 differs from its default of 1, so a check that finds 9 knows the members
  // before the faulty one were kept. The members passed in must not end in a comma, as the closing
  // brace follows directly.
  return "{\"version\": \"0.1.0\", \"newGame\": false, \"maxWave\": 9, " + members + "}";
}

// One row of the table below.
struct BadInput {
  const char* what;
  // A function rather than a string, so that the largest text, over 50 million characters, is
  // built only when its row runs and is freed afterwards.
  std::function<std::string()> text;
  bool yieldsRecord;
  // Null in rows without a record, since there is nothing to look at.
  std::function<void(const SaveData&, const Errors&)> check;
};

const BadInput kBadInputs[] = {
    {"empty file", [] { return std::string(); }, false, nullptr},
    {"only whitespace", [] { return std::string(" \n\t "); }, false, nullptr},
    {"truncated file", [] { const auto t = ValidSaveText(); return t.substr(0, t.size() / 2); }, false, nullptr},
    {"root is a list", [] { return std::string("[1, 2]"); }, false, nullptr},
    {"root is null", [] { return std::string("null"); }, false, nullptr},
    // Values the grammar refuses in a clear place cost only their own member.
    {"bare NaN", [] { return WithMembers("\"redoubt\": {\"experience\": NaN, \"level\": 4}"); }, true,
     [](const SaveData& save, const Errors& errors) {
       ASSERT_EQ(errors.size(), 1u);
       EXPECT_NE(errors[0].find("'redoubt.experience'"), std::string::npos) << errors[0];
       EXPECT_EQ(save.redoubt.experience, 0.0);
       // The level comes after the NaN in the same nested record, so the reading resumes inside
       // that record and not just after it.
       EXPECT_EQ(save.redoubt.level, 4);
     }},
    {"bare Infinity", [] { return WithMembers("\"redoubt\": {\"experience\": Infinity}, \"wave\": 3"); }, true,
     [](const SaveData& save, const Errors& errors) {
       EXPECT_EQ(errors.size(), 1u);
       EXPECT_EQ(save.redoubt.experience, 0.0);
       EXPECT_EQ(save.wave, 3);
     }},
    {"number beyond double", [] { return WithMembers("\"redoubt\": {\"experience\": 1e400}, \"wave\": 3"); }, true,
     [](const SaveData& save, const Errors& errors) {
       ASSERT_EQ(errors.size(), 1u);
       // The message quotes the number as it was written, since no double could hold it.
       EXPECT_NE(errors[0].find("1e400"), std::string::npos) << errors[0];
       EXPECT_EQ(save.redoubt.experience, 0.0);
       EXPECT_EQ(save.wave, 3);
     }},
    {"invalid UTF-8 in a text", [] { return WithMembers("\"lastPlayed\": \"\xC3\x28\", \"wave\": 3"); }, true,
     [](const SaveData& save, const Errors& errors) {
       // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one, so the whole
       // text is refused rather than repaired.
       EXPECT_EQ(errors.size(), 1u);
       EXPECT_FALSE(save.lastPlayed);
       EXPECT_EQ(save.wave, 3);
     }},
    {"nested 100000 deep",
     [] { return WithMembers("\"extra\": " + std::string(100000, '[') + std::string(100000, ']')); }, false,
     nullptr},
    {"nested just past the limit",
     [] { return WithMembers("\"extra\": " + std::string(64, '[') + std::string(64, ']')); }, false, nullptr},
    {"nested within the limit",
     [] { return WithMembers("\"extra\": " + std::string(60, '[') + std::string(60, ']')); }, true,
     [](const SaveData& save, const Errors& errors) {
       // With the root object around them, 60 lists make 61 levels and pass, while the 64 lists of
       // the row above make 65 and are refused. Depth counts even inside a member the game does
       // not know.
       EXPECT_TRUE(errors.empty());
       EXPECT_EQ(save.maxWave, 9);
     }},
    {"text where an int belongs", [] { return WithMembers("\"wave\": \"ten\", \"stoppingWave\": 5"); }, true,
     [](const SaveData& save, const Errors& errors) {
       ASSERT_EQ(errors.size(), 1u);
       EXPECT_NE(errors[0].find("'wave'"), std::string::npos) << errors[0];
       EXPECT_EQ(save.wave, 1);
       EXPECT_EQ(save.stoppingWave, 5);
       EXPECT_EQ(save.maxWave, 9);
     }},
    {"wrong member types",
     [] {
       return WithMembers(
           "\"allDailyMissionRewardCollected\": \"yes\", \"redoubt\": 5, \"upgrades\": {\"a\": 1}, \"waveAutoAdvance\": 0, "
           "\"statistics\": [], \"lastPrestige\": 12, \"wave\": 2.5, \"currencies\": [{\"name\": 3, "
           "\"amount\": true}]");
     },
     true,
     [](const SaveData& save, const Errors& errors) {
       // Seven members of the save have the wrong type, and the name and amount inside the
       // currency entry make nine.
       EXPECT_EQ(errors.size(), 9u);
       EXPECT_FALSE(save.allDailyMissionRewardCollected);
       EXPECT_FALSE(save.newGame);
       EXPECT_EQ(save.redoubt.health, 0);
       EXPECT_FALSE(save.upgrades);
       // The 0 is not taken for false; the default of true stays.
       EXPECT_TRUE(save.waveAutoAdvance);
       EXPECT_FALSE(save.statistics);
       EXPECT_FALSE(save.lastPrestige);
       // 2.5 is not rounded or cut to 2.
       EXPECT_EQ(save.wave, 1);
       ASSERT_TRUE(save.currencies);
       // The entry is a record, so it stays in the list even though both of its members were
       // refused.
       ASSERT_EQ(save.currencies->size(), 1u);
       EXPECT_EQ(save.currencies->at(0).name, "");
       EXPECT_EQ(save.maxWave, 9);
     }},
    {"list entries that are not records",
     [] { return WithMembers("\"upgrades\": [1, {\"name\": \"A\", \"level\": 2}, null, \"B\"]"); }, true,
     [](const SaveData& save, const Errors& errors) {
       // One error each for 1, null and "B". Entries that are not records are dropped, and the one
       // good entry moves from index 1 to index 0.
       EXPECT_EQ(errors.size(), 3u);
       ASSERT_TRUE(save.upgrades);
       ASSERT_EQ(save.upgrades->size(), 1u);
       EXPECT_EQ(save.upgrades->at(0).level, 2);
     }},
    {"integers out of range",
     [] {
       return WithMembers(
           "\"wave\": 99999999999, \"startingWave\": -99999999999, \"stoppingWave\": "
           "123456789012345678901234567890, \"waveAttackerProgress\": -2147483648");
     },
     true,
     [](const SaveData& save, const Errors& errors) {
       // The first three values do not fit a 32-bit int and fall back to the defaults; they are
       // neither wrapped nor clamped. The fourth is exactly the lowest int, so it is accepted
       // without an error.
       EXPECT_EQ(errors.size(), 3u);
       EXPECT_EQ(save.wave, 1);
       EXPECT_EQ(save.startingWave, 1);
       EXPECT_EQ(save.stoppingWave, 0);
       EXPECT_EQ(save.waveAttackerProgress, -2147483648);
     }},
    {"huge but finite amounts",
     [] {
       return WithMembers(
           "\"currencies\": [{\"name\": \"Money\", \"amount\": 1.7976931348623157E+308}], "
           "\"skills\": [{\"name\": \"S\", \"remainingDuration\": 1e300, \"remainingCooldown\": 2.5}]");
     },
     true,
     [](const SaveData& save, const Errors& errors) {
       EXPECT_EQ(errors.size(), 1u);  // a float cannot hold 1e300
       // This is the largest finite double, and it has to come back exactly.
       EXPECT_EQ(save.currencies->at(0).amount, 1.7976931348623157E+308);
       // The largest float is about 3.4e38, so 1e300 would become infinite if it were simply
       // converted.
       EXPECT_EQ(save.skills->at(0).remainingDuration, 0.0f);
       EXPECT_EQ(save.skills->at(0).remainingCooldown, 2.5f);
     }},
    // No number of the game can be NaN or infinite: money would show "NaN" and be saved so.
    {"non-finite texts where numbers belong",
     [] {
       return WithMembers(
           "\"redoubt\": {\"experience\": \"NaN\", \"level\": \"Infinity\"}, "
           "\"currencies\": [{\"name\": \"Money\", \"amount\": \"-Infinity\"}, {\"amount\": \"lots\"}], "
           "\"skills\": [{\"name\": \"s\", \"remainingDuration\": \"Infinity\", \"remainingCooldown\": 2.5}], "
           "\"wave\": 6");
     },
     true,
     [](const SaveData& save, const Errors& errors) {
       // The errors come in the order of the text: experience, level, the two amounts, then
       // remainingDuration. The indexes 0, 2 and 4 below rely on that order.
       ASSERT_EQ(errors.size(), 5u) << "one member error each";
       EXPECT_NE(errors[0].find("'redoubt.experience': expected a finite number, found string \"NaN\""),
                 std::string::npos)
           << errors[0];
       EXPECT_NE(errors[2].find("'currencies[0].amount'"), std::string::npos) << errors[2];
       EXPECT_NE(errors[4].find("'skills[0].remainingDuration'"), std::string::npos) << errors[4];
       EXPECT_EQ(save.redoubt.experience, 0.0);
       EXPECT_EQ(save.redoubt.level, 0);
       EXPECT_EQ(save.currencies->at(0).name, "Money");
       EXPECT_EQ(save.currencies->at(0).amount, 0.0);
       // This entry has no name and an unreadable amount, yet it still counts as an entry.
       EXPECT_EQ(save.currencies->at(1).amount, 0.0);
       EXPECT_EQ(save.skills->at(0).remainingDuration, 0.0f);
       EXPECT_EQ(save.skills->at(0).remainingCooldown, 2.5f);
       EXPECT_EQ(save.wave, 6);
     }},
    {"unknown members and missing ones",
     [] { return std::string("{\"version\": \"0.1.0\", \"future\": {\"a\": [1, 2]}, \"wave\": 7}"); }, true,
     [](const SaveData& save, const Errors& errors) {
       // Newer or older files are expected to differ in their members, so neither case is
       // reported.
       EXPECT_TRUE(errors.empty());
       EXPECT_EQ(save.wave, 7);
       EXPECT_TRUE(save.newGame);  // missing: a file without newGame is a new game
       EXPECT_TRUE(save.waveAutoAdvance);
     }},
    {"a 50 MB file",
     [] { return WithMembers("\"padding\": \"" + std::string(50u << 20, 'x') + "\", \"wave\": 33"); }, true,
     [](const SaveData& save, const Errors& errors) {
       EXPECT_TRUE(errors.empty());
       // The wave stands after the padding, so reading 33 shows that the whole text was gone
       // through.
       EXPECT_EQ(save.wave, 33);
     }},
};

TEST(SaveJsonReaderTest, BadInputsGiveTheirResultWithoutCrashing) {
  for (const BadInput& input : kBadInputs) {
    SCOPED_TRACE(input.what);
    Errors errors;
    const auto save = SaveJsonReader::ReadSaveData(input.text(), errors);
    // Stops the test on a mismatch, because the check below dereferences save.
    ASSERT_EQ(save.has_value(), input.yieldsRecord);
    if (!input.yieldsRecord) {
      EXPECT_FALSE(errors.empty());  // the reason is reported
    } else if (input.check) {
      // An ASSERT that fails inside a check leaves only that check; the loop goes on to the next
      // row.
      input.check(*save, errors);
    }
  }
}

TEST(SaveJsonReaderTest, ErrorMessagesNameTheMemberPathAndWhatWasFound) {
  Errors errors;
  // The empty first entry is valid and gives no error, but it is counted, so the faulty one is
  // reported as index 1.
  SaveJsonReader::ReadSaveData(WithMembers("\"research\": [{}, {\"name\": \"R\", \"level\": \"high\"}]"), errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'research[1].level'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"high\""), std::string::npos) << errors[0];
}

TEST(SaveJsonReaderTest, SettingsReadTolerantlyAndMissingMembersKeepDefaults) {
  Errors errors;
  // The text "x10" costs only purchaseMultiplier, while music and pickupText are absent and keep
  // their default of true.
  const auto settings = SaveJsonReader::ReadSettingSaveData(
      "{\"sound\": false, \"cameraZoom\": 7.5, \"purchaseMultiplier\": \"x10\", \"unknown\": 1}", errors);
  ASSERT_TRUE(settings);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(settings->sound);
  EXPECT_EQ(settings->cameraZoom, 7.5f);
  EXPECT_EQ(settings->purchaseMultiplier, 0);
  EXPECT_TRUE(settings->music);
  EXPECT_TRUE(settings->pickupText);
  // Empty text gives no settings at all, rather than a record of defaults.
  EXPECT_FALSE(SaveJsonReader::ReadSettingSaveData("", errors));
}

TEST(SaveJsonReaderTest, ANonFiniteZoomInTheSettingsKeepsTheDefaultZoom) {
  // These are quoted texts, not the bare words that the grammar itself refuses.
  for (const char* zoom : {"\"NaN\"", "\"Infinity\"", "\"-Infinity\""}) {
    SCOPED_TRACE(zoom);
    Errors errors;
    const auto settings =
        SaveJsonReader::ReadSettingSaveData(std::string("{\"cameraZoom\": ") + zoom + ", \"music\": false}", errors);
    ASSERT_TRUE(settings);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'cameraZoom'"), std::string::npos) << errors[0];
    EXPECT_EQ(settings->cameraZoom, 5.0f);
    // Written after the zoom and true by default, so false shows that the reading went on.
    EXPECT_FALSE(settings->music);
  }
}

}  // namespace
}  // namespace redoubt
