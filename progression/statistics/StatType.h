#pragma once
// How a statistic's value is shown: a whole number, a number with decimals, or seconds shown
// as a duration.

namespace redoubt {

enum class StatType : int { Integer = 0, Float = 1, Duration = 2 };

}  // namespace redoubt
