#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace redoubt {
namespace {

using namespace std::chrono;

// Local times, in microseconds since 1970 as if local were UTC.
constexpr std::int64_t kEarliestLocal = duration_cast<microseconds>(sys_days{year{1} / 1 / 1}.time_since_epoch()).count();
constexpr std::int64_t kLatestLocal =
    duration_cast<microseconds>((sys_days{year{9999} / 12 / 31} + days{1}).time_since_epoch()).count() - 1;

constexpr std::int64_t kMicrosecondsPerMinute = 60'000'000;

// Any int offset in microseconds fits comfortably in 64 bits (at most about 1.3e17).
std::int64_t OffsetMicroseconds(int utcOffsetMinutes) {
  return static_cast<std::int64_t>(utcOffsetMinutes) * kMicrosecondsPerMinute;
}

// The UTC instants whose local time at this offset lies inside the span.
std::int64_t EarliestUtc(int utcOffsetMinutes) { return kEarliestLocal - OffsetMicroseconds(utcOffsetMinutes); }
std::int64_t LatestUtc(int utcOffsetMinutes) { return kLatestLocal - OffsetMicroseconds(utcOffsetMinutes); }

// The utc field is public, so it may hold anything; every operation first brings it into the span.
std::int64_t ClampedUtc(const DateTime& time) {
  return std::clamp(time.utc.time_since_epoch().count(), EarliestUtc(time.utcOffsetMinutes),
                    LatestUtc(time.utcOffsetMinutes));
}

}  // namespace

CivilTime DateTime::Local() const {
  const UtcTime local{microseconds(ClampedUtc(*this) + OffsetMicroseconds(utcOffsetMinutes))};
  const auto day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<microseconds> clock{local - day};
  CivilTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(clock.hours().count());
  t.minute = static_cast<int>(clock.minutes().count());
  t.second = static_cast<int>(clock.seconds().count());
  t.microsecond = static_cast<int>(clock.subseconds().count());
  return t;
}

DateTime DateTime::FromLocal(const CivilTime& local, int utcOffsetMinutes) {
  // One year beyond each end is still representable and then lands on that end below.
  const year y{std::clamp(local.year, 0, 10000)};
  const month m{static_cast<unsigned>(std::clamp(local.month, 1, 12))};
  const unsigned lastDay = static_cast<unsigned>(year_month_day_last{y, month_day_last{m}}.day());
  const day d{std::clamp(static_cast<unsigned>(std::max(local.day, 1)), 1u, lastDay)};
  const auto localTime = sys_days{year_month_day{y, m, d}} + hours(std::clamp(local.hour, 0, 23)) +
                         minutes(std::clamp(local.minute, 0, 59)) + seconds(std::clamp(local.second, 0, 59)) +
                         microseconds(std::clamp(local.microsecond, 0, 999'999));
  const std::int64_t localCount = std::clamp(
      static_cast<std::int64_t>(duration_cast<microseconds>(localTime.time_since_epoch()).count()), kEarliestLocal,
      kLatestLocal);
  DateTime result;
  result.utc = UtcTime{microseconds(localCount - OffsetMicroseconds(utcOffsetMinutes))};
  result.utcOffsetMinutes = utcOffsetMinutes;
  return result;
}

Duration DateTime::operator-(const DateTime& o) const {
  const std::int64_t a = ClampedUtc(*this);
  const std::int64_t b = ClampedUtc(o);
  // Brought into the span, two instants lie within about 6e17 microseconds of each other
  // (3.2e17 for the years, the rest for offsets), far from overflowing 64 bits.
  return duration_cast<Duration>(duration<double, std::micro>(static_cast<double>(a - b)));
}

DateTime DateTime::operator+(Duration d) const {
  if (std::isnan(d.count())) return *this;
  const std::int64_t from = ClampedUtc(*this);
  // The room left on either side bounds the step before it is rounded to an integer, so an
  // infinite or huge step stops at the end of the span instead of overflowing.
  const double room = std::clamp(d.count() * 1e6, static_cast<double>(EarliestUtc(utcOffsetMinutes) - from),
                                 static_cast<double>(LatestUtc(utcOffsetMinutes) - from));
  const std::int64_t to = std::clamp(from + static_cast<std::int64_t>(std::llround(room)), EarliestUtc(utcOffsetMinutes), LatestUtc(utcOffsetMinutes));
  return {UtcTime{microseconds(to)}, utcOffsetMinutes};
}

void FakeClock::Advance(Duration d) {
  const double wanted = pendingMicroseconds + d.count() * 1e6;
  if (!std::isfinite(wanted)) {
    now = now + d;
    pendingMicroseconds = 0.0;
    return;
  }
  const double whole = std::round(wanted);
  now = now + duration_cast<Duration>(duration<double, std::micro>(whole));
  pendingMicroseconds = wanted - whole;
}

DateTime SystemClock::Now() const {
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTime result;
  result.utc = floor<microseconds>(now);
  result.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return result;
}

SystemClock& SystemClock::Shared() {
  static SystemClock clock;
  return clock;
}

}  // namespace redoubt
