/*
 * Converts a date-time to and from text of fixed positions. Parsing checks the length, the
 * separators, the digits and the ranges in that order, and each step relies on the ones before it.
 */
#include "core/DateTimeText.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace redoubt {

namespace {

// The digit check comes first because from_chars accepts a leading minus, which would let "-5"
// through as a two-character field.
bool ParseNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::string FormatDateTimeText(const DateTime& dateTime) {
  const CivilTime local = dateTime.Local();
  // Widened first: the magnitude of the lowest int does not fit in an int.
  const long long offset = std::llabs(static_cast<long long>(dateTime.utcOffsetMinutes));
  char text[64];
  // The sign is written apart from the magnitude: an offset of -90 gives '-', 90 / 60 = 1 and 90 %
  // 60 = 30, so "-01:30".
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d%c%02lld:%02lld", local.day, local.month,
                local.year, local.hour, local.minute, local.second, dateTime.utcOffsetMinutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

std::optional<DateTime> ParseDateTimeText(std::string_view text) {
  // dd/MM/yyyy HH:mm:ss+hh:mm
  if (text.size() != 25) return std::nullopt;
  const auto separatorsMatch = text[2] == '/' && text[5] == '/' && text[10] == ' ' && text[13] == ':' &&
                               text[16] == ':' && (text[19] == '+' || text[19] == '-') && text[22] == ':';
  if (!separatorsMatch) return std::nullopt;
  CivilTime local;
  int offsetHours = 0;
  int offsetMinutes = 0;
  if (!ParseNumber(text.substr(0, 2), local.day) || !ParseNumber(text.substr(3, 2), local.month) ||
      !ParseNumber(text.substr(6, 4), local.year) || !ParseNumber(text.substr(11, 2), local.hour) ||
      !ParseNumber(text.substr(14, 2), local.minute) || !ParseNumber(text.substr(17, 2), local.second) ||
      !ParseNumber(text.substr(20, 2), offsetHours) || !ParseNumber(text.substr(23, 2), offsetMinutes)) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                            day{static_cast<unsigned>(local.day)}};
  // No field can be negative here, so only upper bounds are tested; date.ok() refuses month 0, day
  // 0 and days such as 31/02.
  if (local.year < 1 || !date.ok() || local.hour > 23 || local.minute > 59 || local.second > 59 ||
      offsetHours > 14 || offsetMinutes > 59) {
    return std::nullopt;
  }
  // The sign covers hours and minutes together: "-01:30" gives (60 + 30) * -1 = -90.
  const int offset = (offsetHours * 60 + offsetMinutes) * (text[19] == '-' ? -1 : 1);
  return DateTime::FromLocal(local, offset);
}

}  // namespace redoubt
