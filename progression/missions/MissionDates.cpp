/*
 * Converts instants to local calendar dates, as a day number for comparing or as the midnight that
 * begins the date.
 */
#include "progression/missions/MissionDates.h"

#include <chrono>

namespace redoubt {

long long MissionDay(const DateTime& dateTime) {
  const CivilTime local = dateTime.Local();
  const std::chrono::year_month_day date{std::chrono::year(local.year), std::chrono::month(local.month),
                                         std::chrono::day(local.day)};
  // Going through sys_days lets the library handle month lengths and leap years; 2 January 1970
  // gives 1.
  return std::chrono::sys_days(date).time_since_epoch().count();
}

DateTime MissionMidnight(const DateTime& dateTime) {
  const CivilTime local = dateTime.Local();
  return DateTime::FromLocal({local.year, local.month, local.day, 0, 0, 0, 0}, dateTime.utcOffsetMinutes);
}

}  // namespace redoubt
