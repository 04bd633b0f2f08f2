#pragma once
// Research start times as the save file holds them: "dd/MM/yyyy HH:mm:sszzz", local time with
// its offset, so the instant itself survives a change of time zone between two sessions.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace redoubt {

std::string FormatResearchTime(const DateTime& time);
// Nothing when the text is not a date-time of that form.
std::optional<DateTime> ParseResearchTime(std::string_view text);

}  // namespace redoubt
