#include <gtest/gtest.h>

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

TEST(FakeClock, StandsStillUntilMoved) {
  FakeClock clock;
  const DateTime start = clock.Now();
  EXPECT_EQ(clock.Now(), start);
  clock.Advance(Duration(30.0));
  EXPECT_DOUBLE_EQ((clock.Now() - start).count(), 30.0);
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
