#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"

namespace redoubt {
namespace {

using Errors = std::vector<std::string>;

// Bit patterns, so that -0.0 and 0.0 (and two denormals) are told apart.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

const float kEdgeFloats[] = {
    FLT_MAX, -FLT_MAX, std::nextafter(FLT_MAX, 0.0f), FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN,
    1e-40f,  // a denormal between the two
    0.0f, -0.0f, 1e15f, 100.000015f /* needs 9 digits */, 0.1f, 0.99999994f, 16777216.0f, 9999999.0f, 1e7f,
    1e-4f, 9.9999997e-5f, 5.0f,
};
const double kEdgeDoubles[] = {
    DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
    1e-310,  // a denormal between the two
    0.0, -0.0, 1e15, 1e15 - 0.5, 1e16, 0.30000000000000004 /* needs 17 digits */, 1.2345678901234567e-7,
    123456789012345680.0, 1e-4, 9.9999999999999991e-5, 86400.25,
};

// Every float and double field kind of both files carries the value through write and read.
TEST(SaveNumberRoundTripTest, EdgeFloatsAndDoublesReadBackBitForBit) {
  for (const float value : kEdgeFloats) {
    SCOPED_TRACE(SaveJsonWriter::FormatFloat(value));
    SettingSaveData settings;
    settings.cameraZoom = value;
    SaveData save;
    save.version = "1.0";
    save.statistics = StatsSaveData{};
    save.statistics->floatStats->push_back({"Longest Shield", value});
    save.skills = std::vector<SkillSaveData>{{"Gold Rush", value, -value, std::nullopt, std::nullopt}};

    Errors errors;
    const std::string settingsText = SaveJsonWriter::Write(settings);
    const auto readSettings = SaveJsonReader::ReadSettingSaveData(settingsText, errors);
    const std::string saveText = SaveJsonWriter::Write(save);
    const auto readSave = SaveJsonReader::ReadSaveData(saveText, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(readSettings);
    ASSERT_TRUE(readSave);
    EXPECT_TRUE(Same(readSettings->cameraZoom, value));
    EXPECT_TRUE(Same(readSave->statistics->floatStats->at(0).value, value));
    EXPECT_TRUE(Same(readSave->skills->at(0).remainingDuration, value));
    EXPECT_TRUE(Same(readSave->skills->at(0).remainingCooldown, -value));
    EXPECT_EQ(SaveJsonWriter::Write(*readSettings), settingsText);
    EXPECT_EQ(SaveJsonWriter::Write(*readSave), saveText);
  }
  for (const double value : kEdgeDoubles) {
    SCOPED_TRACE(SaveJsonWriter::FormatDouble(value));
    SaveData save;
    save.version = "1.0";
    save.redoubt.experience = value;
    save.currencies = std::vector<CurrencySaveData>{{"Money", value}, {"Stars", -value}};
    save.statistics = StatsSaveData{};
    save.statistics->doubleStats->push_back({"Damage Done To Attackers", value});

    Errors errors;
    const std::string text = SaveJsonWriter::Write(save);
    const auto read = SaveJsonReader::ReadSaveData(text, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(read);
    EXPECT_TRUE(Same(read->redoubt.experience, value));
    EXPECT_TRUE(Same(read->currencies->at(0).amount, value));
    EXPECT_TRUE(Same(read->currencies->at(1).amount, -value));
    EXPECT_TRUE(Same(read->statistics->doubleStats->at(0).value, value));
    EXPECT_EQ(SaveJsonWriter::Write(*read), text);
  }
}

// The largest float is written with its own shortest digits, which as a double lie just above
// FLT_MAX; a float field takes every text that rounds to a finite float and refuses the rest.
TEST(SaveNumberRoundTripTest, AFloatFieldTakesWhatRoundsToAFloatAndRefusesWhatRoundsToInfinity) {
  EXPECT_EQ(SaveJsonWriter::FormatFloat(FLT_MAX), "3.4028235E+38");
  struct Case {
    const char* text;
    bool accepted;
    float expected;
  };
  const Case cases[] = {
      {"3.4028235E+38", true, FLT_MAX},
      {"-3.4028235E+38", true, -FLT_MAX},
      {"3.4028235677973366E+38", true, FLT_MAX},  // just below halfway to 2^128
      {"3.4028235677973367E+38", false, 0.0f},    // just above it: rounds to infinity
      {"340282356779733661637539395458142568448", false, 0.0f},  // exactly halfway, as an integer
      {"1e39", false, 0.0f},
      {"1E-45", true, FLT_TRUE_MIN},
      {"1e-50", true, 0.0f},  // too small: rounds to zero, as a float does
      {"-1e-50", true, -0.0f},
      {"16777217", true, 16777216.0f},  // halfway: to even
      // 2^60 + 2^36 + 1 lies just above halfway between two floats; through a double it would
      // land on halfway and round down to 2^60.
      {"1152921573326323713", true, std::ldexp(1.0f, 60) + std::ldexp(1.0f, 37)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Errors errors;
    const auto settings =
        SaveJsonReader::ReadSettingSaveData(std::string("{\"cameraZoom\": ") + c.text + ", \"sound\": false}", errors);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->sound);
    EXPECT_EQ(errors.size(), c.accepted ? 0u : 1u);
    EXPECT_TRUE(Same(settings->cameraZoom, c.accepted ? c.expected : 5.0f)) << settings->cameraZoom;
  }
}

TEST(SaveNumberRoundTripTest, IntsReadBackWholeAndOutOfRangeValuesAreMemberErrorsNotWrapped) {
  struct Case {
    const char* text;
    bool accepted;
    int expected;
  };
  const Case cases[] = {
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"4294967296", false, 0},  // wraps to 0
      {"4294967297", false, 0},  // wraps to 1
      {"18446744073709551615", false, 0},
      {"18446744073709551616", false, 0},
      {"1e3", false, 0},
      {"7.0", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Errors errors;
    const auto save = SaveJsonReader::ReadSaveData(
        std::string("{\"version\": \"1.0\", \"wave\": ") + c.text + ", \"redoubt\": {\"level\": " + c.text +
            "}, \"maxWave\": 3}",
        errors);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->maxWave, 3);
    EXPECT_EQ(errors.size(), c.accepted ? 0u : 2u);
    EXPECT_EQ(save->wave, c.accepted ? c.expected : 1);
    EXPECT_EQ(save->redoubt.level, c.accepted ? c.expected : 0);
  }
  SaveData save;
  save.version = "1.0";
  save.wave = 2147483647;
  save.waveAttackerProgress = -2147483647 - 1;
  Errors errors;
  const auto read = SaveJsonReader::ReadSaveData(SaveJsonWriter::Write(save), errors);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->wave, 2147483647);
  EXPECT_EQ(read->waveAttackerProgress, -2147483647 - 1);
}

// The root object is the first level: 64 levels in all are read, the 65th is refused.
TEST(SaveNumberRoundTripTest, ASaveNestedExactlySixtyFourDeepIsReadAndOneLevelMoreIsNot) {
  ASSERT_EQ(SaveJsonReader::maxDepth, 64);
  // The root and an unknown member holding `levels` - 1 more levels below it.
  const auto nested = [](int levels, bool objects) {
    std::string inner = objects ? "{}" : "[]";
    for (int i = 2; i < levels; ++i) inner = objects ? "{\"a\": " + inner + "}" : "[" + inner + "]";
    return "{\"version\": \"1.0\", \"newGame\": false, \"extra\": " + inner + ", \"wave\": 8}";
  };
  for (const bool objects : {false, true}) {
    SCOPED_TRACE(objects ? "objects" : "lists");
    Errors errors;
    const auto deepest = SaveJsonReader::ReadSaveData(nested(64, objects), errors);
    ASSERT_TRUE(deepest);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(deepest->wave, 8);

    const std::string tooDeep = nested(65, objects);
    EXPECT_FALSE(SaveJsonReader::ReadSaveData(tooDeep, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("deeper than 64"), std::string::npos) << errors.back();
    // What came before the refused level is still there for a partial restore.
    const auto reading = SaveJsonReader::ReadSaveDataKeepingDamage(tooDeep, errors);
    ASSERT_TRUE(reading.record);
    EXPECT_TRUE(reading.damaged);
    EXPECT_FALSE(reading.record->newGame);
    EXPECT_EQ(reading.record->wave, 1);
  }
}

}  // namespace
}  // namespace redoubt
