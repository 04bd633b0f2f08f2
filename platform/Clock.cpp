#include "platform/Clock.h"

#include <ctime>

namespace redoubt {
namespace {

using namespace std::chrono;

}  // namespace

CivilTime DateTime::Local() const {
  const auto local = utc + minutes(utcOffsetMinutes);
  const auto day = floor<days>(local);
  const year_month_day date{day};
  const auto sinceMidnight = floor<microseconds>(local - day);
  const hh_mm_ss<microseconds> clock{sinceMidnight};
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
  const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                            day{static_cast<unsigned>(local.day)}};
  const auto localTime = sys_days{date} + hours(local.hour) + minutes(local.minute) +
                         seconds(local.second) + microseconds(local.microsecond);
  DateTime result;
  result.utc = time_point_cast<system_clock::duration>(localTime - minutes(utcOffsetMinutes));
  result.utcOffsetMinutes = utcOffsetMinutes;
  return result;
}

DateTime SystemClock::Now() const {
  DateTime result;
  result.utc = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(result.utc);
  std::tm local{};
  localtime_r(&seconds, &local);
  result.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return result;
}

SystemClock& SystemClock::Shared() {
  static SystemClock clock;
  return clock;
}

}  // namespace redoubt
