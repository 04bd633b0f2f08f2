#pragma once
// Short texts for amounts that grow from single digits to hundreds of digits: plain digits
// below 1000, then three significant digits with a suffix (K, M, B, T, aa ... zz), or a
// scientific form when the player asks for it. Static state only; game thread only, the caches
// are not guarded.
//
// Every rounding of a half works on the number's decimal value (its shortest round-trip text),
// so 999.995 is a half even though the nearest double lies a hair above or below it.

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace redoubt {

class NumberFormatter {
 public:
  static constexpr std::size_t symbolCount = 680;

  // 1000^1, 1000^2, ... one per symbol; empty until first needed, then filled once. From
  // 1000^103 on the entries are infinite and never match.
  static inline std::vector<double> divisors;
  // Four dictionaries from the five-significant-digit value to its text, created on the first
  // call; index 0 (ForceScientific, round), 1 (!ForceScientific, round), 2 (ForceScientific,
  // !round), 3 (!ForceScientific, !round). Each is emptied when it reaches 1000 entries.
  static inline std::vector<std::unordered_map<double, std::string>> FormattedNumberCache;
  // The player's scientific-notation setting; each value has its own pair of caches, so
  // switching never shows a stale text.
  static inline bool ForceScientific = false;
  // "K", "M", "B", "T", then "aa" ... "zz"; symbols[i] belongs to divisors[i].
  static const std::array<std::string, symbolCount> symbols;

  // The entry point for every amount shown: rounds to five significant digits, then formats
  // through the cache. "INF" for either infinity, "NaN" for not-a-number.
  static std::string FormatBigNumber(double number, bool round);
  // d rounded to `digits` significant digits (1 to 15), halves away from zero. NaN when that
  // cannot be held in a double: it would need more than 15 decimal places (magnitudes below
  // 10^-11 for five digits) or it lies beyond the largest double.
  static double RoundToSignificantDigits(double d, int digits);
  // The uncached formatter; `round` asks for whole numbers below 1000.
  static std::string FormatBigNumberInner(double number, bool round);
};

}  // namespace redoubt
