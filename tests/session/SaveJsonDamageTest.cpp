/*
 * Feeds damaged save and settings text to the JSON reader and checks what it still salvages.
 * LongSave fills a record with distinctive values, SaveJsonWriter turns it into text, and the
 * tests cut that text at chosen or at all positions; other tests spell out faulty text by hand.
 * Two kinds of fault are told apart: broken structure sets the damaged flag and ends the reading,
 * while an unreadable value costs only its own member. ExpectOnlyWrittenOrDefault compares a
 * salvaged record with the original and a default one. Several cuts depend on the order in which
 * the writer puts out the members.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"
#include "records/RecordShapes.h"

namespace redoubt {
namespace {

using Errors = std::vector<std::string>;

// Every member away from its default and long enough that a cut can land anywhere in it.
SaveData LongSave() {
  SaveData save;
  save.version = "1.4.2";
  save.newGame = false;
  save.startedPlaying = "31/01/2026 14:05:09+01:00";
  save.lastPlayed = "02/02/2026 08:00:00+01:00";
  save.lastPrestige = "01/02/2026 23:59:59-05:30";
  save.allDailyMissionRewardCollected = true;
  // Six digits, so that a cut after the third leaves 123, which is a valid number in itself. A
  // test below finds this value by the first 123456 in the text, so no member written earlier may
  // contain those digits.
  save.wave = 123456;
  save.maxWave = 234567;
  save.maxWaveAtThePrestigeStart = 1500;
  save.waveAttackerProgress = 17;
  save.startingWave = 100;
  save.startingWaveAtThePrestigeStart = 50;
  save.stoppingWave = 1999;
  save.waveAutoAdvance = false;
  save.redoubt = {950, 120, 42, 12345.5};
  // The pushes below go through the three lists without a check, so a default StatsSaveData has to
  // hold them already.
  save.statistics = StatsSaveData{};
  save.statistics->intStats->push_back({"Attackers Killed", 987654});
  save.statistics->floatStats->push_back({"Longest Shield", 12.625f});
  save.statistics->doubleStats->push_back({"Time Played Total", 86400.25});
  // The second amount has 17 significant digits, enough to show whether a double comes back bit
  // for bit.
  save.currencies = std::vector<CurrencySaveData>{{"Money", 1234567.0}, {"Stars", 1.2345678901234567e-7}};
  save.featureUnlocks = std::vector<FeatureSaveData>{{"Research", true, true, true}};
  // A list that is present but empty, which is not the same as an optional that was never set.
  save.itemUnlocks = std::vector<FeatureSaveData>{};
  save.upgrades = std::vector<UpgradeSaveData>{{"Turret Damage", 300}, {"Range", 25}, {"Health", 4000}};
  save.purchases = std::vector<PurchaseSaveData>{{"Bomber", 11}};
  save.research = std::vector<ResearchSaveData>{{"Faster Turrets", 31, true, 2, "31/01/2026 14:05:09+01:00"}};
  save.skills = std::vector<SkillSaveData>{{"Gold Rush", 12.5f, 30.25f, "31/01/2026 14:05:09+01:00", std::nullopt}};
  save.missions = std::vector<MissionSaveData>{{"Kill 100", 42.0, "31/01/2026 00:00:00+00:00", true, true}};
  save.doubleResources = true;
  save.doubleExperience = true;
  save.dragToPickUpLoot = true;
  save.disableAds = true;
  return save;
}

// Checks that every value in kept is the one written (in original) or the default (in fresh):
// never a part of a value, never a value from elsewhere; list entries only whole and in order.
template <class T>
void ExpectOnlyWrittenOrDefault(const T& kept, const T& original, const T& fresh, const std::string& path) {
  if constexpr (IsOptional<T>::value) {
    // A missing optional is always accepted here, because a cut may lose any member.
    if (!kept) return;
    ASSERT_TRUE(original || fresh) << path << " appeared from nowhere";
    using V = typename T::value_type;
    // Where one side has no value, a default V takes its place so that the recursion has something
    // to compare with. For upgrades, the fresh side becomes an empty list.
    ExpectOnlyWrittenOrDefault(*kept, original ? *original : V{}, fresh ? *fresh : V{}, path);
  } else if constexpr (IsVector<T>::value) {
    // This has to stop the call on failure, since the loop indexes original with the positions of
    // kept.
    ASSERT_LE(kept.size(), original.size()) << path;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const std::string entry = path + "[" + std::to_string(i) + "]";
      // Passing the original entry as the fresh one too takes away the allowance for defaults: an
      // upgrade salvaged with level 0 instead of 4000 fails, although 0 would pass for a plain
      // member of the save.
      ExpectOnlyWrittenOrDefault(kept[i], original[i], original[i], entry);  // whole entries only
    }
  } else if constexpr (requires { T::Members(kept, [](const char*, const auto&) {}); }) {
    // Members visits one record at a time, so three records are walked together by nesting the
    // visits and matching positions: the member at index 3 is compared only when j and k are 3 as
    // well.
    int index = 0;
    T::Members(kept, [&](const char* name, const auto& keptMember) {
      int j = 0;
      T::Members(original, [&](const char*, const auto& originalMember) {
        // The inner visitor is compiled for every pair of member types. Without this filter, and
        // the same one for fresh below, the recursive call would get mismatched types and fail to
        // compile.
        if constexpr (std::is_same_v<decltype(keptMember), decltype(originalMember)>) {
          if (j == index) {
            int k = 0;
            T::Members(fresh, [&](const char*, const auto& freshMember) {
              if constexpr (std::is_same_v<decltype(keptMember), decltype(freshMember)>) {
                if (k == index) ExpectOnlyWrittenOrDefault(keptMember, originalMember, freshMember, path + "." + name);
              }
              ++k;
            });
          }
        }
        // Counts members of other types too, so it stands outside the filter; otherwise the
        // positions would drift apart.
        ++j;
      });
      ++index;
    });
  } else {
    // For the wave, 123456 (written) and 1 (default) pass, while 123 from a cut number fails.
    EXPECT_TRUE(kept == original || kept == fresh) << path;
  }
}

TEST(SaveJsonDamageTest, ASaveCutAtAnyByteKeepsOnlyWholeValuesThatWereWritten) {
  const SaveData original = LongSave();
  const std::string text = SaveJsonWriter::Write(original);
  // Guards against an empty success: a reader that returned nothing but defaults would satisfy the
  // member comparison at every cut.
  std::size_t wavesKept = 0;
  for (std::size_t length = 0; length < text.size(); ++length) {
    // Shows up to 30 bytes before the cut, so a failure at length 100 prints bytes 70 to 99.
    SCOPED_TRACE("cut after " + std::to_string(length) + " bytes: ..." +
                 text.substr(length > 30 ? length - 30 : 0, length > 30 ? 30 : length));
    Errors errors;
    const auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(text.substr(0, length), errors);
    EXPECT_FALSE(errors.empty());
    if (!reading.record) {
      // From the opening brace on, even a lone brace has to give a record, if only one full of
      // defaults.
      EXPECT_EQ(length, 0u) << "only a text cut before its opening brace holds no record";
      continue;
    }
    EXPECT_TRUE(reading.damaged);
    ExpectOnlyWrittenOrDefault(*reading.record, original, SaveData{}, "save");
    if (reading.record->wave == original.wave) ++wavesKept;
    // An ASSERT in the helper leaves only the helper, so the loop has to ask for failures itself.
    if (::testing::Test::HasFailure()) break;  // one cut is enough to show a fault
  }
  EXPECT_GT(wavesKept, text.size() / 2);  // most cuts keep the wave, which comes early

  Errors errors;
  const auto whole = SaveJsonReader::ReadSaveDataKeepingDamage(text, errors);
  ASSERT_TRUE(whole.record);
  EXPECT_FALSE(whole.damaged);
  // Writing the record again and comparing texts covers every written member at once.
  EXPECT_EQ(SaveJsonWriter::Write(*whole.record), text);
}

TEST(SaveJsonDamageTest, ACutKeepsTheMembersBeforeItAndLeavesOutTheEntryItFallsIn) {
  const std::string text = SaveJsonWriter::Write(LongSave());
  // If the marker is not found, substr gets npos and returns the whole text; the check for damage
  // in the loop then fails, so a stale marker cannot go unnoticed.
  const auto cutBefore = [&](const std::string& marker) { return text.substr(0, text.find(marker)); };
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const SaveData&)> check;
  };
  const Case cases[] = {
      {"inside the third upgrade", cutBefore("\"level\": 4000"),
       [](const SaveData& save) {
         ASSERT_TRUE(save.upgrades);
         // The cut entry already had its name, Health, but an entry without its end is dropped
         // whole. The two before it stay.
         ASSERT_EQ(save.upgrades->size(), 2u);
         EXPECT_EQ(save.upgrades->at(1).level, 25);
         EXPECT_EQ(save.redoubt.experience, 12345.5);
         EXPECT_EQ(save.currencies->at(1).amount, 1.2345678901234567e-7);
         EXPECT_FALSE(save.purchases);
       }},
      // "wave": 123456 cut to "wave": 123 must not read as wave 123.
      {"inside a number", text.substr(0, text.find("123456") + 3),
       [](const SaveData& save) {
         // The text ends in 123 with nothing after it to show that the number is complete, so the
         // default of 1 stands.
         EXPECT_EQ(save.wave, 1);
         EXPECT_TRUE(save.allDailyMissionRewardCollected);
         EXPECT_FALSE(save.newGame);
       }},
      {"inside a text", text.substr(0, text.find("02/02/2026") + 5),
       [](const SaveData& save) {
         // Only 02/02 of the date is left, and the text has no closing quote.
         EXPECT_FALSE(save.lastPlayed);
         EXPECT_TRUE(save.startedPlaying);
       }},
      {"inside the Redoubt", cutBefore("\"level\": 42"),
       [](const SaveData& save) {
         EXPECT_EQ(save.redoubt.shield, 120);  // a record keeps the members it got
         EXPECT_EQ(save.redoubt.level, 0);
         // Written before the Redoubt; its default is true, so false can only come from the text.
         EXPECT_FALSE(save.waveAutoAdvance);
       }},
      {"after the last member, before the closing brace", text.substr(0, text.size() - 1),
       [](const SaveData& save) { EXPECT_TRUE(save.disableAds); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Errors errors;
    const auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(c.text, errors);
    ASSERT_TRUE(reading.record);
    EXPECT_TRUE(reading.damaged);
    EXPECT_EQ(reading.record->version, "1.4.2");
    c.check(*reading.record);
    EXPECT_FALSE(SaveJsonReader::ReadSaveData(c.text, errors));  // damaged texts give no whole record
  }
}

// Values the grammar refuses cost their own member only, wherever they stand, and the members
// after them are read; a fault in the structure itself still ends the reading there.
TEST(SaveJsonDamageTest, AnUnreadableValueInAClearPlaceIsAMemberError) {
  struct Case {
    const char* what;
    std::string members;
    const char* unreadable;  // nullptr: no member error
  };
  const Case cases[] = {
      {"a double beyond range", "\"redoubt\": {\"experience\": 1e400, \"level\": 3}", "redoubt.experience"},
      {"a negative one in a list entry", "\"currencies\": [{\"name\": \"Money\", \"amount\": -2.5E+999}]",
       "currencies[0].amount"},
      {"a huge integer", "\"wave\": 1" + std::string(400, '0'), "wave"},
      {"bare NaN", "\"redoubt\": {\"experience\": NaN}", "redoubt.experience"},
      {"bare -Infinity", "\"redoubt\": {\"experience\": -Infinity}", "redoubt.experience"},
      {"a bare word", "\"wave\": ten", "wave"},
      {"a bare word in place of a list entry", "\"upgrades\": [nan, {\"name\": \"A\", \"level\": 2}]", "upgrades[0]"},
      {"a control character in a text", "\"lastPlayed\": \"a\tb\"", "lastPlayed"},
      {"an unknown escape", "\"lastPlayed\": \"a\\qb\"", "lastPlayed"},
      {"a lone surrogate", "\"lastPlayed\": \"\\udc00\"", "lastPlayed"},
      {"a bad value in an unknown member", "\"future\": [NaN, 1e999]", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The faulty members sit between known ones. Finding maxWave 9 and disableAds true afterwards
    // proves that the reader found its way past the bad value.
    const std::string text =
        "{\"version\": \"1.0\", \"newGame\": false, " + c.members + ", \"maxWave\": 9, \"disableAds\": true}";
    Errors errors;
    const auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(text, errors);
    ASSERT_TRUE(reading.record);
    // An unreadable value alone does not count as damage; the flag is for broken structure.
    EXPECT_FALSE(reading.damaged);
    EXPECT_EQ(reading.record->maxWave, 9);
    EXPECT_TRUE(reading.record->disableAds);
    if (c.unreadable) {
      EXPECT_EQ(reading.unreadableMembers, std::vector<std::string>{c.unreadable});
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(std::string("'") + c.unreadable + "'"), std::string::npos) << errors[0];
    } else {
      // Nothing of the game is lost, but the damage is still reported, once per bad value.
      EXPECT_TRUE(reading.unreadableMembers.empty());
      // One error each for NaN and 1e999, although both stand in the same unknown list.
      ASSERT_EQ(errors.size(), 2u);
      EXPECT_NE(errors[0].find("a member the game does not know"), std::string::npos) << errors[0];
    }
    // No row gives a readable wave, experience or lastPlayed, so these defaults hold for the whole
    // table.
    EXPECT_EQ(reading.record->wave, 1);
    EXPECT_EQ(reading.record->redoubt.experience, 0.0);
    EXPECT_FALSE(reading.record->lastPlayed);
  }

  // A bad value after the structure has gone wrong changes nothing: the reading ended before it.
  Errors errors;
  const auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(
      "{\"version\": \"1.0\", \"wave\": 4 \"maxWave\": NaN, \"stoppingWave\": 5}", errors);
  ASSERT_TRUE(reading.record);
  EXPECT_TRUE(reading.damaged);
  // The comma after 4 is missing. The 4 itself is complete and kept, but maxWave and stoppingWave
  // keep their defaults of 1 and 0.
  EXPECT_EQ(reading.record->wave, 4);
  EXPECT_EQ(reading.record->maxWave, 1);
  EXPECT_EQ(reading.record->stoppingWave, 0);
}

TEST(SaveJsonDamageTest, TextAfterAWholeRecordIsReportedAndTheRecordKept) {
  const std::pair<std::string, std::size_t> tails[] = {
      {"x", 1}, {"{\"wave\": 7}", 1}, {std::string(4096, '\0'), 0} /* a zero byte ends the text */};
  for (const auto& [tail, errorCount] : tails) {
    Errors errors;
    const auto save = SaveJsonReader::ReadSaveData("{\"version\": \"1.0\", \"wave\": 3}" + tail, errors);
    ASSERT_TRUE(save);
    // The second tail is a record of its own with wave 7, which must not be merged into the first.
    EXPECT_EQ(save->wave, 3);
    EXPECT_EQ(errors.size(), errorCount);
  }
}

TEST(SaveJsonDamageTest, SettingsCutShortKeepTheMembersBeforeTheCut) {
  SettingSaveData settings;
  settings.sound = false;
  settings.cameraZoom = 7.25f;
  settings.purchaseMultiplier = 3;
  const std::string text = SaveJsonWriter::Write(settings);
  Errors errors;
  // The marker is 23 characters long, so the cut falls right after the 3. More digits could have
  // followed, so the value is not accepted and purchaseMultiplier stays 0.
  const auto reading =
      SaveJsonReader::ReadSettingSaveDataKeepingDamage(text.substr(0, text.find("\"purchaseMultiplier\": 3") + 23), errors);
  ASSERT_TRUE(reading.record);
  EXPECT_TRUE(reading.damaged);
  EXPECT_FALSE(reading.record->sound);
  EXPECT_EQ(reading.record->cameraZoom, 7.25f);
  EXPECT_EQ(reading.record->purchaseMultiplier, 0);
  EXPECT_TRUE(reading.record->damageText);
}

}  // namespace
}  // namespace redoubt
