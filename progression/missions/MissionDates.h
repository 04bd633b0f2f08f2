#pragma once
// Calendar days as the daily missions count them: the local date of an instant in the offset it
// was taken in. Two instants of the same local date are the same day even when the time zone
// changed between them, so moving across zones never makes a second day of one date.

#include "platform/Clock.h"

namespace redoubt {

// Days since 1970-01-01 of the local calendar date of dateTime.
long long MissionDay(const DateTime& dateTime);
// Midnight at the start of dateTime's local date, in dateTime's offset.
DateTime MissionMidnight(const DateTime& dateTime);

}  // namespace redoubt
