#pragma once
// The game's one text form of a stored date-time: "dd/MM/yyyy HH:mm:sszzz", the local time and
// its offset ("31/12/2026 18:05:09+01:00"), so the instant survives a change of time zone between
// two sessions. Save headers, research starts and mission days all use it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace redoubt {

std::string FormatDateTimeText(const DateTime& dateTime);
// Nothing when the text is not of that form or names no real date and time.
std::optional<DateTime> ParseDateTimeText(std::string_view text);

}  // namespace redoubt
