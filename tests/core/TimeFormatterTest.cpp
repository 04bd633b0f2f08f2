/*
 * Checks that a number of seconds is written as days, hours, minutes and seconds, with zero
 * components left out and negative input giving an empty text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/TimeFormatter.h"

namespace redoubt {
namespace {

TEST(FormatTime, WritesNonZeroComponentsInAtLeastTwoDigits) {
  struct Case {
    long seconds;
    const char* text;
  };
  // 3909 is 3600 + 5 * 60 + 9, hence 01h 05m 09s. The expected text for LONG_MAX holds for a
  // 64-bit long.
  for (const Case& c : std::vector<Case>{
           {0, ""},
           {59, "59s"},
           {65, "01m 05s"},
           {3600, "01h"},
           {3909, "01h 05m 09s"},
           {90061, "01d 01h 01m 01s"},
           {86400L * 120, "120d"},
           {86401, "01d 01s"},
           {3660, "01h 01m"},
           {86400 + 60, "01d 01m"},
           {LONG_MAX, "106751991167300d 15h 30m 07s"},
       }) {
    SCOPED_TRACE(std::to_string(c.seconds));
    EXPECT_EQ(TimeFormatter::FormatTime(c.seconds), c.text);
  }
}

TEST(FormatTime, NegativeDurationsShowNothing) {
  for (const long seconds : {-1L, -65L, -90061L, LONG_MIN}) {
    SCOPED_TRACE(std::to_string(seconds));
    EXPECT_EQ(TimeFormatter::FormatTime(seconds), "");
  }
}

}  // namespace
}  // namespace redoubt
