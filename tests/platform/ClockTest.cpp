#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace redoubt {
namespace {

TEST(DateTime, KeepsLocalFieldsAndTheirOffset) {
  const DateTime paris = DateTime::FromLocal({2026, 1, 31, 14, 5, 9, 0}, 60);
  const CivilTime local = paris.Local();
  EXPECT_EQ(local.day, 31);
  EXPECT_EQ(local.hour, 14);
  EXPECT_EQ(local.second, 9);
  // The same instant written in another zone compares equal.
  const DateTime london = DateTime::FromLocal({2026, 1, 31, 13, 5, 9, 0}, 0);
  EXPECT_EQ(paris, london);
  EXPECT_EQ((paris + Duration(3600.0)).Local().hour, 15);
  EXPECT_DOUBLE_EQ((paris + Duration(90.5) - paris).count(), 90.5);
}

// Every local time from year 1 to year 9999 at any offset keeps its fields and orders and
// subtracts exactly; a count of nanoseconds would overflow outside 1678 to 2261.
TEST(DateTime, HoldsEveryYearFromOneToNineThousandNineHundredNinetyNine) {
  const struct {
    CivilTime local;
    int offset;
  } cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},         {{1, 1, 1, 0, 0, 0, 0}, 14 * 60 + 59},
      {{1, 1, 1, 0, 0, 0, 0}, -899},      {{1600, 2, 29, 12, 30, 0, 0}, 60},
      {{1677, 9, 21, 0, 12, 43, 0}, 0},   {{2262, 4, 11, 23, 47, 17, 0}, 0},
      {{9999, 1, 1, 0, 0, 0, 0}, 0},      {{9999, 12, 31, 23, 59, 59, 999'999}, -899},
      {{9999, 12, 31, 23, 59, 59, 0}, 899},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.local.year);
    const DateTime time = DateTime::FromLocal(c.local, c.offset);
    const CivilTime back = time.Local();
    EXPECT_EQ(back.year, c.local.year);
    EXPECT_EQ(back.month, c.local.month);
    EXPECT_EQ(back.day, c.local.day);
    EXPECT_EQ(back.hour, c.local.hour);
    EXPECT_EQ(back.second, c.local.second);
    EXPECT_EQ(back.microsecond, c.local.microsecond);
    const Duration inward(c.local.year == 9999 ? -0.25 : 0.25);
    EXPECT_EQ((time + inward) - time, inward);
  }
  const DateTime first = DateTime::FromLocal({1, 1, 1, 0, 0, 0, 0}, 0);
  const DateTime last = DateTime::FromLocal({9999, 12, 31, 23, 59, 59, 0}, 0);
  EXPECT_LT(first, last);
  // 3,652,059 days from 0001-01-01 to 10000-01-01, less the last second.
  EXPECT_EQ((last - first).count(), 3'652'059.0 * 86'400.0 - 1.0);
  EXPECT_EQ((first - last).count(), -(last - first).count());
}

// Moving past either end of the span stops there instead of wrapping round to another century.
TEST(DateTime, StepsBeyondTheSpanStopAtItsEnds) {
  const DateTime start = DateTime::FromLocal({2026, 1, 31, 14, 5, 9, 0}, 60);
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    int year;
  } steps[] = {{infinity, 9999}, {1e300, 9999}, {-infinity, 1}, {-1e300, 1}, {3e11, 9999}, {-3e11, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.seconds);
    const DateTime moved = start + Duration(step.seconds);
    EXPECT_EQ(moved.Local().year, step.year);
    EXPECT_EQ(moved.utcOffsetMinutes, 60);
    EXPECT_TRUE(std::isfinite((moved - start).count()));
  }
  EXPECT_EQ(start + Duration(std::nan("")), start);
  EXPECT_EQ((start + Duration(infinity)).Local().second, 59);

  // Fields out of their ranges are taken to the nearest valid value.
  const CivilTime clamped = DateTime::FromLocal({10'500, 13, 40, 25, 61, 61, 2'000'000}, 0).Local();
  EXPECT_EQ(clamped.year, 9999);
  EXPECT_EQ(clamped.month, 12);
  EXPECT_EQ(clamped.day, 31);
  EXPECT_EQ(DateTime::FromLocal({2025, 2, 31, 0, 0, 0, 0}, 0).Local().day, 28);
  EXPECT_EQ(DateTime::FromLocal({-5, 1, 1, 0, 0, 0, 0}, 0).Local().year, 1);

  // Even a utc field set by hand to the ends of its type prints and subtracts sanely.
  DateTime wild;
  wild.utc = UtcTime{std::chrono::microseconds(std::numeric_limits<std::int64_t>::max())};
  wild.utcOffsetMinutes = std::numeric_limits<int>::min();
  EXPECT_EQ(wild.Local().year, 9999);
  EXPECT_TRUE(std::isfinite((wild - start).count()));
  DateTime low;
  low.utc = UtcTime{std::chrono::microseconds(std::numeric_limits<std::int64_t>::min())};
  EXPECT_EQ(low.Local().year, 1);
  EXPECT_GT((wild - low).count(), 0.0);
}

TEST(FakeClock, StandsStillUntilMoved) {
  FakeClock clock;
  const DateTime start = clock.Now();
  EXPECT_EQ(clock.Now(), start);
  clock.Advance(Duration(30.0));
  EXPECT_DOUBLE_EQ((clock.Now() - start).count(), 30.0);
  // A minute of frames is a minute to the microsecond, though no frame is a whole number of them.
  for (int frame = 0; frame < 3600; ++frame) clock.Advance(Duration(1.0 / 60.0));
  EXPECT_EQ(clock.Now().utc - start.utc, std::chrono::seconds(90));
}

TEST(Log, CapturesEveryLevelAndRestoresTheSink) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("The game has been reset.");
    Log::Warning("careful");
    Log::Error("broken");
    ASSERT_EQ(inner.Lines().size(), 3u);
    EXPECT_EQ(inner.Lines()[2].level, LogLevel::Error);
  }
  Log::Info("after");
  EXPECT_EQ(outer.Lines().size(), 1u);
  EXPECT_TRUE(outer.Contains("after"));
}

}  // namespace
}  // namespace redoubt
