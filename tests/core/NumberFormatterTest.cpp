/*
 * Pins the text NumberFormatter produces for doubles: plain digits, three digits with a suffix,
 * the scientific setting, negatives and non-finite values. FormatBigNumber normally rounds to five
 * significant digits first and looks that key up in one of four caches, while FormatBigNumberInner
 * does the formatting alone, so the two can differ for one input. The setting and the caches are
 * static state shared by all calls, which is why the fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/NumberFormatter.h"

namespace redoubt {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct FormatCase {
  double input;
  bool round;
  const char* text;
};

// Every test starts with the player's default setting and empty caches.
class NumberFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // The statics outlive the fixture, so a test that leaves ForceScientific on would otherwise
  // change later tests in the same program.
  void TearDown() override { Reset(); }
  static void Reset() {
    NumberFormatter::ForceScientific = false;
    NumberFormatter::FormattedNumberCache.clear();
  }
  // The index is 0 or 1 for rounded and 2 or 3 for unrounded numbers, the odd one of each pair
  // being the normal setting: unrounded without ForceScientific is 3. The list is empty after
  // Reset, so FormatBigNumber has to run before this is called.
  static std::size_t CacheSize(std::size_t index) {
    return NumberFormatter::FormattedNumberCache.at(index).size();
  }
  static void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
      // All rows fail on the same line below, so the trace is what tells them apart.
      SCOPED_TRACE(std::to_string(c.input) + (c.round ? " rounded" : ""));
      EXPECT_EQ(NumberFormatter::FormatBigNumber(c.input, c.round), c.text);
    }
  }
};

TEST_F(NumberFormatterTest, WritesPlainDigitsThenThreeSignificantDigitsWithASuffix) {
  // Suffixed numbers are cut to three digits, not rounded: 1150 / 1000 is slightly below 1.15 as a
  // double, so it reads 1.14K. 999999 still reads 1.00M because the five-digit rounding has made
  // it 1000000 before a suffix is chosen.
  ExpectFormats({
      {0, false, "0"},
      {42, false, "42"},
      {3.14159, false, "3.142"},
      {3.14159, true, "3"},
      {2.5, true, "2"},
      {123.456, false, "123.46"},
      {123.456, true, "123"},
      {1000, false, "1.00K"},
      {1150, false, "1.14K"},
      {1234.5678, false, "1.23K"},
      {12000, false, "12.0K"},
      {15500, false, "15.5K"},
      {999999, false, "1.00M"},
      {1200000, false, "1.20M"},
      {1e15, false, "1.00aa"},
      {1.5e18, false, "1.50ab"},
      {1.5e308, false, "150dt"},
      {-5000, false, "-5000"},
      {inf, false, "INF"},
      // Whole numbers below 1000 are truncated to their integer digits, never rounded up.
      {123.9, true, "123"},
      {100, false, "100"},
      {999, false, "999"},
  });
}

TEST_F(NumberFormatterTest, ScientificSettingGroupsThousandsThenUsesAnExponent) {
  NumberFormatter::ForceScientific = true;
  // The range is chosen by size: 1234 gets a thousands separator, 12345 already an exponent of at
  // least two digits. Numbers below 1000 read as they do without the setting.
  ExpectFormats({
      {42, false, "42"},
      {500, false, "500"},
      {1234, false, "1,234"},
      {12345, false, "1.23e04"},
      {1.5e20, false, "1.50e20"},
      {3.14159, false, "3.142"},
      {123.456, false, "123.46"},
      {123.456, true, "123"},
      {1.5e308, false, "1.50e308"},
      {DBL_MAX, false, "1.80e308"},
  });
}

TEST_F(NumberFormatterTest, NegativeNumbersKeepPlainDigitsAndNeverGetASuffix) {
  // Five-digit rounding applies here too: -1234.5678 becomes -1234.6, and -999999 becomes
  // -1000000. A result that rounds to zero loses its sign, so -0.4 reads 0.
  ExpectFormats({
      {-42, false, "-42"},
      {-3.14159, false, "-3.142"},
      {-3.14159, true, "-3"},
      {-2.5, true, "-2"},
      {-0.4, true, "0"},
      {-0.0, false, "0"},
      {-1234.5678, false, "-1234.6"},
      {-1234.5678, true, "-1235"},
      {-999999, false, "-1000000"},
      {-1e20, false, "-1E+20"},
  });
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-0.0, false), "0");
  // Far beyond what a 32-bit step could hold on the way to thousandths.
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-2999999.5, false), "-2999999.5");
  // The fraction is 62.5 thousandths, a tie that goes to the even 62.
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-123456789.0625, false), "-123456789.062");
}

// A huge negative amount reads in the save files' number form, switching to the exponent from
// 1E+15 on, instead of printing every digit.
TEST_F(NumberFormatterTest, LargeNegativeAmountsSwitchToTheExponentFromOneE15) {
  ExpectFormats({
      {-999999999999999.0, false, "-1E+15"},  // five significant digits first
      {-1e15, false, "-1E+15"},
      {-1e15, true, "-1E+15"},
      {-1.5e308, false, "-1.5E+308"},
      {-DBL_MAX, false, "-1.7976931348623157E+308"},  // five digits would pass the largest double
      {-123456789, false, "-123460000"},
      {-1.2345e14, false, "-123450000000000"},
  });
  // Unrounded, the largest plain amount keeps its fifteen digits; one more digit and it turns.
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-123456789012345.0, false), "-123456789012345");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-1234567890123456.0, false), "-1234567890123456");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-2e15, false), "-2E+15");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-1.5e308, true), "-1.5E+308");
  // Walks through the exponent range until x overflows to minus infinity, which ends the loop.
  // Twelve characters is the longest five-digit form: a sign, six for a mantissa like 1.2346 and
  // five for an exponent like E+308.
  for (double x = -1e15; std::isfinite(x); x *= 7.3) {
    EXPECT_LE(NumberFormatter::FormatBigNumber(x, false).size(), 12u) << x;
  }
}

// A number whose decimal text is a half counts as one, whichever side of it the double lies.
TEST_F(NumberFormatterTest, HalvesAreJudgedOnTheDecimalValue) {
  // Two roundings can act in turn. 99.9985 first becomes 99.999 at five digits and is then printed
  // as is, while 0.0015 has few enough digits to reach the thousandths step unchanged, where 1.5
  // goes to the even 2.
  ExpectFormats({
      {2.5, true, "2"},
      {3.5, true, "4"},
      {0.0005, false, "0"},      // thousandths: halves to even
      {0.0015, false, "0.002"},
      {0.5015, false, "0.502"},  // 0.5015 * 1000 is 501.49999999999994 as a double
      {99.9985, false, "99.999"},  // five significant digits first, halves away: 99.999
      {99.9995, false, "100"},   // five significant digits first: 100.00
      {999.995, false, "1.00K"}, // five significant digits first: 1000.0
      {999995, false, "1.00M"},
      {123.455, false, "123.46"},  // "###.##": halves away from zero
      {123.445, false, "123.45"},
  });
  // The inner formatter picks the form from the unrounded 999.995, which is below 1000, so the
  // rounded result has no suffix; FormatBigNumber rounds first and gives 1.00K.
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(999.995, false), "1000");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(999.994, false), "999.99");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(99.9995, false), "100");
  // Without the five-digit step, 99998.5 thousandths is a tie and goes to the even 99998, where
  // FormatBigNumber gives 99.999.
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(99.9985, false), "99.998");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(1.0015, false), "1.002");

  NumberFormatter::ForceScientific = true;
  ExpectFormats({
      {12350, false, "1.24e04"},  // "#.00e00": halves away from zero
      {12345, false, "1.23e04"},
      {99950, false, "1.00e05"},  // the carry moves the exponent
      {9995, false, "9,995"},
      {9999.5, false, "10,000"},  // "#,###": halves away from zero
  });
}

TEST_F(NumberFormatterTest, InnerFormatterSkipsTheFiveDigitRounding) {
  // 999.999 thousands is cut to 999, since nothing has lifted the number to a million first.
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(999999, false), "999K");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(1234.5678, false), "1.23K");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(3.14159, false), "3.142");
  EXPECT_EQ(NumberFormatter::FormatBigNumberInner(1.5e308, false), "150dt");
  // Only FormatBigNumber fills the caches; the inner calls leave even the list empty.
  EXPECT_TRUE(NumberFormatter::FormattedNumberCache.empty());
}

TEST_F(NumberFormatterTest, EveryFiniteSuffixStartsAtItsPowerOfAThousand) {
  NumberFormatter::FormatBigNumber(1e6, false);  // the first number with a suffix fills the divisors
  ASSERT_EQ(NumberFormatter::divisors.size(), NumberFormatter::symbolCount);
  // Divisor i is 1000^(i + 1), so index 101 is 1e306 and index 102 would be 1e309, past the
  // largest double. The suffixes from there on have an infinite divisor and can't be reached by a
  // finite number.
  for (std::size_t i = 0; i < 102; ++i) {
    const double divisor = NumberFormatter::divisors[i];
    const std::string& symbol = NumberFormatter::symbols[i];
    SCOPED_TRACE(symbol);
    EXPECT_EQ(NumberFormatter::FormatBigNumber(divisor, false), "1.00" + symbol);
    // The closest double below the divisor rounds back up to it at five digits, so it must not
    // show the previous suffix.
    EXPECT_EQ(NumberFormatter::FormatBigNumber(std::nextafter(divisor, 0.0), false), "1.00" + symbol);
  }
  EXPECT_EQ(NumberFormatter::divisors[0], 1000.0);
  EXPECT_EQ(NumberFormatter::divisors[101], 1e306);
  EXPECT_TRUE(std::isinf(NumberFormatter::divisors[102]));
  EXPECT_TRUE(std::isinf(NumberFormatter::divisors.back()));
}

TEST_F(NumberFormatterTest, SymbolsRunFromKToZz) {
  const auto& symbols = NumberFormatter::symbols;
  // After the four single letters, the index is 4 + 26 * first + second, counting letters from 0:
  // dt is 4 + 26 * 3 + 19 = 101, and zz is 4 + 26 * 25 + 25 = 679.
  EXPECT_EQ(symbols[0], "K");
  EXPECT_EQ(symbols[3], "T");
  EXPECT_EQ(symbols[4], "aa");
  EXPECT_EQ(symbols[5], "ab");
  EXPECT_EQ(symbols[29], "az");
  EXPECT_EQ(symbols[30], "ba");
  EXPECT_EQ(symbols[101], "dt");
  EXPECT_EQ(symbols[679], "zz");
}

TEST_F(NumberFormatterTest, LargestNumbersUseTheLastFiniteSuffix) {
  EXPECT_EQ(NumberFormatter::FormatBigNumber(1.5e308, false), "150dt");
  // Five significant digits of the largest double lie beyond it: formatted unrounded, uncached.
  EXPECT_EQ(NumberFormatter::FormatBigNumber(DBL_MAX, false), "179dt");
  EXPECT_EQ(NumberFormatter::FormatBigNumber(DBL_MAX, true), "179dt");
  // The one entry belongs to 1.5e308; neither DBL_MAX call has added any.
  EXPECT_EQ(CacheSize(3), 1u);
  EXPECT_EQ(CacheSize(1), 0u);
  // 999.99 of the ds unit is cut to 999 and not carried into the next suffix.
  EXPECT_EQ(NumberFormatter::FormatBigNumber(9.9999e305, false), "999ds");
}

TEST_F(NumberFormatterTest, NotANumberAndInfinitiesHaveFixedTexts) {
  for (const bool round : {false, true}) {
    EXPECT_EQ(NumberFormatter::FormatBigNumber(nan, round), "NaN");
    EXPECT_EQ(NumberFormatter::FormatBigNumber(inf, round), "INF");
    // The sign is dropped, so both infinities read the same.
    EXPECT_EQ(NumberFormatter::FormatBigNumber(-inf, round), "INF");
    EXPECT_EQ(NumberFormatter::FormatBigNumberInner(nan, round), "NaN");
    EXPECT_EQ(NumberFormatter::FormatBigNumberInner(-inf, round), "INF");
  }
}

TEST_F(NumberFormatterTest, TinyMagnitudesAreFormattedWithoutTheCache) {
  // Magnitudes below 1e-11 bypass the caches; 9.99999e-12 lies just under that limit.
  EXPECT_EQ(NumberFormatter::FormatBigNumber(1e-12, false), "0");
  EXPECT_EQ(NumberFormatter::FormatBigNumber(-1e-12, false), "0");
  EXPECT_EQ(NumberFormatter::FormatBigNumber(9.99999e-12, true), "0");
  // The calls above have created the four caches without storing anything. The assertion stops the
  // test before the loop could index a missing one.
  ASSERT_EQ(NumberFormatter::FormattedNumberCache.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(CacheSize(i), 0u);

  // The limit itself counts as large enough and is cached like other numbers.
  EXPECT_EQ(NumberFormatter::FormatBigNumber(1e-11, false), "0");
  EXPECT_EQ(CacheSize(3), 1u);
}

TEST_F(NumberFormatterTest, RoundsToSignificantDigitsWithHalvesAwayFromZero) {
  struct Case {
    double d;
    int digits;
    double expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, 5, 0},
           {123456, 5, 123460},
           {1234.5678, 5, 1234.6},
           {1.23455, 5, 1.2346},
           {-1.23455, 5, -1.2346},
           {0.000123455, 5, 0.00012346},
           {999995, 5, 1000000},
           {999.995, 5, 1000},
           {99999.4, 5, 99999},
           {2.345, 3, 2.35},
           {1.5e308, 5, 1.5e308},
           {1.23456e-11, 5, 1.2346e-11},
       }) {
    SCOPED_TRACE(std::to_string(c.d) + " to " + std::to_string(c.digits));
    // Compared exactly: the result has to be the same double as the decimal literal, because it
    // also serves as a cache key, and a neighbouring double would miss its entry.
    EXPECT_EQ(NumberFormatter::RoundToSignificantDigits(c.d, c.digits), c.expected);
  }
  // NaN means that no rounded value can be given: the magnitude is too small, the result would
  // exceed the largest double, or too many digits were asked for. Callers have to test for it
  // before using the result.
  EXPECT_TRUE(std::isnan(NumberFormatter::RoundToSignificantDigits(1e-12, 5)));
  EXPECT_TRUE(std::isnan(NumberFormatter::RoundToSignificantDigits(DBL_MAX, 5)));
  EXPECT_TRUE(std::isnan(NumberFormatter::RoundToSignificantDigits(1.0, 16)));
}

TEST_F(NumberFormatterTest, CacheIsEmptiedWhenItReachesAThousandEntries) {
  // 1234.5678 and 1234.6 share one five-digit key.
  EXPECT_EQ(NumberFormatter::FormatBigNumber(1234.5678, false), "1.23K");
  EXPECT_EQ(NumberFormatter::FormatBigNumber(1234.6, false), "1.23K");
  EXPECT_EQ(CacheSize(3), 1u);
  EXPECT_EQ(NumberFormatter::FormattedNumberCache[3].at(1234.6), "1.23K");

  // Adds the 998 keys from 2001 to 2998, which five-digit rounding leaves distinct; with 1234.6
  // that makes 999.
  for (int i = 1; i < 999; ++i) NumberFormatter::FormatBigNumber(2000 + i, false);
  EXPECT_EQ(CacheSize(3), 999u);
  EXPECT_EQ(NumberFormatter::FormatBigNumber(1234.6, false), "1.23K");  // a hit adds nothing
  EXPECT_EQ(CacheSize(3), 999u);
  // 5000 is the thousandth entry: the cache is emptied at once, yet the text is still returned.
  // Only the next call for 5000 leaves an entry behind.
  EXPECT_EQ(NumberFormatter::FormatBigNumber(5000, false), "5.00K");
  EXPECT_EQ(CacheSize(3), 0u);
  EXPECT_EQ(NumberFormatter::FormatBigNumber(5000, false), "5.00K");
  EXPECT_EQ(CacheSize(3), 1u);
}

TEST_F(NumberFormatterTest, EachSettingAndRoundingHasItsOwnCache) {
  EXPECT_EQ(NumberFormatter::FormatBigNumber(12345, false), "12.3K");
  NumberFormatter::ForceScientific = true;
  EXPECT_EQ(NumberFormatter::FormatBigNumber(12345, false), "1.23e04");
  NumberFormatter::ForceScientific = false;
  // A shared cache would return the exponent text stored a moment ago. This call hits the entry
  // from the first one, so cache 3 stays at one entry.
  EXPECT_EQ(NumberFormatter::FormatBigNumber(12345, false), "12.3K");
  EXPECT_EQ(CacheSize(3), 1u);
  EXPECT_EQ(CacheSize(2), 1u);

  EXPECT_EQ(NumberFormatter::FormatBigNumber(123.456, true), "123");
  EXPECT_EQ(NumberFormatter::FormatBigNumber(123.456, false), "123.46");
  NumberFormatter::ForceScientific = true;
  EXPECT_EQ(NumberFormatter::FormatBigNumber(1234, true), "1,234");
  EXPECT_EQ(CacheSize(0), 1u);
  EXPECT_EQ(CacheSize(1), 1u);
  EXPECT_EQ(CacheSize(2), 1u);
  // Holds 12345 and 123.46, the two keys formatted unrounded under the normal setting.
  EXPECT_EQ(CacheSize(3), 2u);
}

}  // namespace
}  // namespace redoubt
