#pragma once
// Compact durations such as "01h 05m 09s": days, hours, minutes and seconds in at least two
// digits, zero components left out.

#include <string>

namespace redoubt {

class TimeFormatter {
 public:
  // An empty text for 0; a negative duration is shown as none at all, also "".
  static std::string FormatTime(long seconds);
};

}  // namespace redoubt
