#pragma once
// Wall time for the game: the UTC instant together with the local offset in force then.
// Game logic takes a Clock so tests can move time with FakeClock.

#include <chrono>

namespace redoubt {

using Duration = std::chrono::duration<double>;  // seconds

// Instants count microseconds in 64 bits: that spans every year a saved date can name (0001 to
// 9999) many times over, where a count of nanoseconds would run out in 1677 and 2262.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
};

// An instant whose local time lies between 0001-01-01 00:00:00 and 9999-12-31 23:59:59.999999,
// the span the save files can write. Building or moving one past either end stops at that end,
// so every DateTime prints as a four-digit year and every difference of two is finite.
struct DateTime {
  UtcTime utc{};
  int utcOffsetMinutes = 0;

  // The local calendar date and time of this instant.
  CivilTime Local() const;
  // Builds a DateTime from local calendar fields and their offset; a field outside its range
  // (month 13, 31 February, hour 24) is taken as the nearest value inside it.
  static DateTime FromLocal(const CivilTime& local, int utcOffsetMinutes);

  // Instants compare by their UTC time; the offset is only how the time is shown.
  bool operator==(const DateTime& o) const { return utc == o.utc; }
  auto operator<=>(const DateTime& o) const { return utc <=> o.utc; }
  // Seconds from o to this instant; negative when o is later.
  Duration operator-(const DateTime& o) const;
  // This instant moved by d, to the nearest microsecond; NaN moves nothing.
  DateTime operator+(Duration d) const;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// The machine's clock and time zone.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
  static SystemClock& Shared();
};

// A clock that stands still until a test moves it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime start = DateTime::FromLocal({2026, 1, 1, 12, 0, 0, 0}, 0)) : now(start) {}
  DateTime Now() const override { return now; }
  void Set(DateTime value) {
    now = value;
    pendingMicroseconds = 0.0;
  }
  // Keeps what a step has beyond whole microseconds for the next step, so that many frames of
  // 1/60 s add up to exactly their game time instead of gaining a rounding error each.
  void Advance(Duration d);

 private:
  DateTime now;
  double pendingMicroseconds = 0.0;
};

}  // namespace redoubt
