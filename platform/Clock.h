#pragma once
// Wall time for the game: the UTC instant together with the local offset in force then.
// Game logic takes a Clock so tests can move time with FakeClock.

#include <chrono>

namespace redoubt {

using Duration = std::chrono::duration<double>;  // seconds

struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
};

struct DateTime {
  std::chrono::system_clock::time_point utc{};
  int utcOffsetMinutes = 0;

  // The local calendar date and time of this instant.
  CivilTime Local() const;
  // Builds a DateTime from local calendar fields and their offset.
  static DateTime FromLocal(const CivilTime& local, int utcOffsetMinutes);

  // Instants compare by their UTC time; the offset is only how the time is shown.
  bool operator==(const DateTime& o) const { return utc == o.utc; }
  auto operator<=>(const DateTime& o) const { return utc <=> o.utc; }
  Duration operator-(const DateTime& o) const { return utc - o.utc; }
  DateTime operator+(Duration d) const {
    return {utc + std::chrono::duration_cast<std::chrono::system_clock::duration>(d), utcOffsetMinutes};
  }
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
  void Set(DateTime value) { now = value; }
  void Advance(Duration d) { now = now + d; }

 private:
  DateTime now;
};

}  // namespace redoubt
