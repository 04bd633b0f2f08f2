/*
 * Converts between a DateTime and a fixed text of 25 characters. Formatting pads each field with
 * zeros, and parsing relies on that by reading fields at fixed positions. Parsing checks the
 * length, then the separators, then the digits, then the ranges, and gives nothing at the first
 * failure.
 */
#include "progression/research/ResearchTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace redoubt {
namespace {

// The digit test is needed because from_chars accepts a minus sign and stops without error at a
// stray character: "1x" would read as 1. Empty text fails in from_chars itself.
bool ReadNumber(std::string_view text, int& value) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

}  // namespace

std::string FormatResearchTime(const DateTime& time) {
  const CivilTime local = time.Local();
  // The sign is printed separately, so the offset is split as a positive number: -90 minutes gives
  // "-01:30".
  const long long offset = std::llabs(static_cast<long long>(time.utcOffsetMinutes));
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d%c%02lld:%02lld", local.day, local.month, local.year,
                local.hour, local.minute, local.second, time.utcOffsetMinutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

std::optional<DateTime> ParseResearchTime(std::string_view text) {
  // Ten characters of date, a space, eight of time and six of offset. The fixed positions read
  // below depend on this check.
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
  using namespace std::chrono;
  const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                            day{static_cast<unsigned>(local.day)}};
  // The calendar check refuses dates such as 29/02/2023. Year 0 needs its own test because chrono
  // accepts it; the other fields need no lower bound, as ReadNumber lets no minus through.
  if (local.year < 1 || !date.ok() || local.hour > 23 || local.minute > 59 || local.second > 59 || offsetHours > 14 ||
      offsetMinutes > 59) {
    return std::nullopt;
  }
  // The sign applies to hours and minutes together, so "-01:30" gives -90 and not -30.
  return DateTime::FromLocal(local, (offsetHours * 60 + offsetMinutes) * (text[19] == '-' ? -1 : 1));
}

}  // namespace redoubt
