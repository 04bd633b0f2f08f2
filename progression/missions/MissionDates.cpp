#include "progression/missions/MissionDates.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace redoubt {

namespace {

bool ReadNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

long long MissionDay(const DateTime& dateTime) {
  const CivilTime local = dateTime.Local();
  const std::chrono::year_month_day date{std::chrono::year(local.year), std::chrono::month(local.month),
                                         std::chrono::day(local.day)};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

DateTime MissionMidnight(const DateTime& dateTime) {
  const CivilTime local = dateTime.Local();
  return DateTime::FromLocal({local.year, local.month, local.day, 0, 0, 0, 0}, dateTime.utcOffsetMinutes);
}

std::string FormatMissionDate(const DateTime& dateTime) {
  const CivilTime local = dateTime.Local();
  const long long offset = std::llabs(static_cast<long long>(dateTime.utcOffsetMinutes));
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d%c%02lld:%02lld", local.day, local.month,
                local.year, local.hour, local.minute, local.second, dateTime.utcOffsetMinutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

std::optional<DateTime> ParseMissionDate(std::string_view text) {
  if (text.size() != 25) return std::nullopt;
  if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
      (text[19] != '+' && text[19] != '-') || text[22] != ':') {
    return std::nullopt;
  }
  CivilTime local;
  int offsetHours = 0;
  int offsetMinutes = 0;
  if (!ReadNumber(text.substr(0, 2), local.day) || !ReadNumber(text.substr(3, 2), local.month) ||
      !ReadNumber(text.substr(6, 4), local.year) || !ReadNumber(text.substr(11, 2), local.hour) ||
      !ReadNumber(text.substr(14, 2), local.minute) || !ReadNumber(text.substr(17, 2), local.second) ||
      !ReadNumber(text.substr(20, 2), offsetHours) || !ReadNumber(text.substr(23, 2), offsetMinutes)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(local.year), std::chrono::month(local.month),
                                         std::chrono::day(local.day)};
  if (local.year < 1 || !date.ok() || local.hour > 23 || local.minute > 59 || local.second > 59 ||
      offsetHours > 14 || offsetMinutes > 59) {
    return std::nullopt;
  }
  const int offset = (offsetHours * 60 + offsetMinutes) * (text[19] == '-' ? -1 : 1);
  return DateTime::FromLocal(local, offset);
}

}  // namespace redoubt
