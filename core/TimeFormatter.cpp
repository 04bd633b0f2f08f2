/*
 * Splits a number of seconds into days, hours, minutes and seconds and joins the non-zero parts:
 * 90061 gives "01d 01h 01m 01s".
 */
#include "core/TimeFormatter.h"

#include <charconv>

namespace redoubt {

namespace {

void AppendComponent(std::string& text, long value, const char* unit) {
  if (value <= 0) return;
  if (value < 10) text += '0';
  char buffer[24];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  text += unit;
}

}  // namespace

std::string TimeFormatter::FormatTime(long seconds) {
  std::string text;
  if (seconds <= 0) return text;
  AppendComponent(text, seconds / 86400, "d ");
  AppendComponent(text, seconds / 3600 % 24, "h ");
  AppendComponent(text, seconds / 60 % 60, "m ");
  AppendComponent(text, seconds % 60, "s");
  // The larger units bring their own trailing space, so 3600 builds "01h " and loses the space
  // here.
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace redoubt
