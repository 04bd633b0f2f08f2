/*
 * Checks the text the save writer produces in three ways: against golden files, against tables of
 * expected number texts, and by feeding it to the reader. One populated save drives the golden
 * comparison, the read-back and the test of values that are not finite, so editing it also changes
 * the text its golden file must hold. The golden files pin the exact layout, while the read-back
 * shows that writer and reader agree. The last two tests give the writer values JSON cannot hold
 * and check that the rest of the file still loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"

namespace redoubt {
namespace {

// Every member set away from its default, every list with entries, and the awkward values a
// real career reaches: huge amounts, tiny fractions, text that needs escaping.
SaveData PopulatedSave() {
  SaveData save;
  save.version = "0.1.0";
  save.newGame = false;
  save.startedPlaying = "31/01/2026 14:05:09+01:00";
  save.lastPlayed = "02/02/2026 08:00:00+01:00";
  save.lastPrestige = "01/02/2026 23:59:59-05:30";
  save.allDailyMissionRewardCollected = true;
  save.wave = 1234;
  save.maxWave = 2000;
  save.maxWaveAtThePrestigeStart = 1500;
  save.waveAttackerProgress = 17;
  save.startingWave = 100;
  save.startingWaveAtThePrestigeStart = 50;
  save.stoppingWave = 1999;
  save.waveAutoAdvance = false;
  save.redoubt = {950, 120, 42, 12345.5};
  // The statistics must be set before the pushes below, which go straight into the lists a default
  // StatsSaveData already holds.
  save.statistics = StatsSaveData{};
  save.statistics->intStats->push_back({"Attackers Killed", 987654});
  save.statistics->floatStats->push_back({"Longest Shield", 0.1f});
  save.statistics->floatStats->push_back({"Zoom", 5.0f});
  save.statistics->doubleStats->push_back({"Damage Done To Attackers", 1e15});
  save.statistics->doubleStats->push_back({"Time Played Total", 86400.25});
  save.currencies = std::vector<CurrencySaveData>{{"Money", 100.0}, {"Stars", 1.2345678901234567e-7}};
  save.featureUnlocks = std::vector<FeatureSaveData>{{"Research", true, true, false}};
  // Present but empty, so the golden text and the read-back also cover a list without entries.
  save.itemUnlocks = std::vector<FeatureSaveData>{};
  save.upgrades = std::vector<UpgradeSaveData>{{"Turret Damage", 300}, {"Range \"long\"\\path", 2}};
  save.purchases = std::vector<PurchaseSaveData>{{"Bomber", 1}};
  save.research = std::vector<ResearchSaveData>{{"Faster Turrets", 3, true, 2, "31/01/2026 14:05:09+01:00"},
                                                {"Idle", 0, false, 0, std::nullopt}};
  save.skills = std::vector<SkillSaveData>{{"Gold Rush", 12.5f, 0.3f, "31/01/2026 14:05:09+01:00", std::nullopt}};
  // JSON allows no raw control characters inside a string, so the newline, the tab and byte 0x01
  // must all come out escaped.
  save.missions = std::vector<MissionSaveData>{{"Kill 100\n\tAttackers\x01", 42.0, "31/01/2026 00:00:00+00:00", true, false}};
  save.doubleResources = true;
  save.doubleExperience = true;
  save.dragToPickUpLoot = false;
  save.disableAds = true;
  // Designated initializers have to follow the declaration order, so reordering the members of the
  // struct breaks this build.
  save.pendingRewards = PendingRewardSaveData{
      .prestigeReward = 41.0,
      .prestigeNewMaxWaveReached = true,
      .prestigeRunSeconds = 3725.5,
      .offlineRewardPending = true,
      .offlineTimeAway = 10800.0,
      .offlineRewardMoney = 18300.25,
      .offlineRewardExperience = 3660.0,
      .offlineAttackersKilled = 1800,
      .offlineWavesCleared = 180,
      .offlineResearchResourceReward = std::vector<ResearchMaterialSaveData>{{"Research Resource", 90}}};
  return save;
}

std::filesystem::path GoldenPath(const char* name) {
  // The golden folder is found beside this source file through the path the compiler saw, so the
  // source tree must still be there when the test runs.
  return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps line endings as stored, which a byte comparison needs. A file that cannot be
  // opened reads as empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares byte for byte; REDOUBT_UPDATE_GOLDEN=1 rewrites the file after a deliberate change.
void ExpectGolden(const std::string& actual, const char* name) {
  const auto path = GoldenPath(name);
  // Any value of the variable turns this on, even 0. The temporary stream closes at the end of the
  // statement, so the text is on disk before it is read back below.
  if (std::getenv("REDOUBT_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
  // A failed assertion leaves only this helper, so a test that calls it twice still makes its
  // second comparison.
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(actual, ReadText(path));
}

TEST(SaveJsonWriterTest, FullyPopulatedSaveMatchesTheGoldenFileByteForByte) {
  ExpectGolden(SaveJsonWriter::Write(PopulatedSave()), "saveData.txt");
}

TEST(SaveJsonWriterTest, NewRecordsMatchTheirGoldenFiles) {
  // Untouched records, so a changed default that reaches the text shows up as a golden difference.
  ExpectGolden(SaveJsonWriter::Write(SaveData{}), "newSaveData.txt");
  ExpectGolden(SaveJsonWriter::Write(SettingSaveData{}), "settings.txt");
}

TEST(SaveJsonWriterTest, PopulatedSaveReadsBackToTheSameText) {
  const std::string text = SaveJsonWriter::Write(PopulatedSave());
  std::vector<std::string> errors;
  const auto read = SaveJsonReader::ReadSaveData(text, errors);
  ASSERT_TRUE(read);
  EXPECT_TRUE(errors.empty());
  // Comparing texts covers every member that is written without listing them, but a member the
  // writer left out would go unnoticed here.
  EXPECT_EQ(SaveJsonWriter::Write(*read), text);
}

TEST(SaveJsonWriterTest, DoublesUseShortestRoundTripDigitsWithTheFileLayout) {
  // In these rows a large value takes an exponent once its integer part has more digits than both
  // 15 and its own shortest digits: 1E+15 has 16 against 1, while 12345678901234568.0 has 17
  // against 17 and stays plain. Small values switch below 0.0001, and exponents have at least two
  // digits.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {100.0, "100.0"},
      {-3.0, "-3.0"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456.789, "123456.789"},
      {1e14, "100000000000000.0"},
      {999999999999999.0, "999999999999999.0"},
      {1e15, "1E+15"},
      {1.5e15, "1.5E+15"},
      {12345678901234568.0, "12345678901234568.0"},
      {1.2345678901234568e17, "1.2345678901234568E+17"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {0.00001, "1E-05"},
      {-2.5e-7, "-2.5E-07"},
      {1e300, "1E+300"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(SaveJsonWriter::FormatDouble(value), text) << value;
    // Negative zero equals zero here, so only the text comparison above notices a lost sign.
    EXPECT_EQ(std::strtod(text, nullptr), value) << text;
  }
}

TEST(SaveJsonWriterTest, FloatsUseTheirOwnShortestDigits) {
  // Digits need only tell a float from its neighbouring floats: 0.1f gives 0.1, though widened to
  // double it would need 0.10000000149011612. The plain layout ends sooner too: 1e7f has eight
  // integer digits and takes an exponent, while 16777216 needs all eight and stays plain.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},       {5.0f, "5.0"},         {0.3f, "0.3"},         {1234567.0f, "1234567.0"},
      {1e7f, "1E+07"},     {16777216.0f, "16777216.0"}, {3.4028235e38f, "3.4028235E+38"},
      {1e-5f, "1E-05"},    {0.0001f, "0.0001"},   {-12.5f, "-12.5"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(SaveJsonWriter::FormatFloat(value), text) << value;
    EXPECT_EQ(std::strtof(text, nullptr), value) << text;
  }
}

// An amount that overflowed must not cost the file: it is written as text, so the file stays
// JSON, and reading it back refuses just those members (no game plays on with NaN money).
TEST(SaveJsonWriterTest, ValuesThatAreNotFiniteAreWrittenAsTextAndReadBackAsMemberErrors) {
  SaveData save = PopulatedSave();
  save.currencies->at(0).amount = std::numeric_limits<double>::infinity();
  save.currencies->at(1).amount = -std::numeric_limits<double>::infinity();
  save.redoubt.experience = std::nan("");
  save.skills->at(0).remainingDuration = std::numeric_limits<float>::infinity();
  const std::string text = SaveJsonWriter::Write(save);
  EXPECT_NE(text.find("\"amount\": \"Infinity\""), std::string::npos);
  EXPECT_NE(text.find("\"amount\": \"-Infinity\""), std::string::npos);
  EXPECT_NE(text.find("\"experience\": \"NaN\""), std::string::npos);

  std::vector<std::string> errors;
  const auto read = SaveJsonReader::ReadSaveData(text, errors);
  ASSERT_TRUE(read);
  // One error for each of the four members spoiled above. Each reads as 0, while the name in the
  // same currency entry and the level beside the experience survive.
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_EQ(read->currencies->at(0).amount, 0.0);
  EXPECT_EQ(read->currencies->at(1).amount, 0.0);
  EXPECT_EQ(read->redoubt.experience, 0.0);
  EXPECT_EQ(read->skills->at(0).remainingDuration, 0.0f);
  EXPECT_EQ(read->currencies->at(0).name, save.currencies->at(0).name);
  EXPECT_EQ(read->wave, 1234);
  EXPECT_EQ(read->redoubt.level, 42);
}

// Text that is not UTF-8 would make the whole file unreadable JSON.
TEST(SaveJsonWriterTest, InvalidUtf8InTextIsReplacedSoTheFileStaysReadable) {
  SaveData save;
  save.version = "0.1.0";
  // 0xC3 opens a two-byte sequence that the bracket cannot continue, and 0xFF never occurs in
  // UTF-8. The valid three-byte and four-byte characters after them must pass through unchanged.
  save.upgrades = std::vector<UpgradeSaveData>{{std::string("Bad\xC3(\xFF") + "\xE2\x82\xAC\xF0\x9F\x98\x80", 1}};
  const std::string text = SaveJsonWriter::Write(save);
  std::vector<std::string> errors;
  const auto read = SaveJsonReader::ReadSaveData(text, errors);
  ASSERT_TRUE(read);
  // EF BF BD is the replacement character U+FFFD, once for each bad byte; the bracket after 0xC3
  // is kept, not swallowed with it.
  EXPECT_EQ(read->upgrades->at(0).name, "Bad\xEF\xBF\xBD(\xEF\xBF\xBD\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace redoubt
