#pragma once
// Holding what a save file holds to the range a game can reach, as each section is loaded: a
// value outside it is held at the nearer end and a value that is no number at all (NaN, an
// infinity) keeps the default, each with one warning that names the member; the rest of the
// file loads as it stands.
//
//   const int wave = HeldInRange(saveData.wave, 1, kHighestWave, "wave");

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/Log.h"

namespace redoubt {

inline int HeldInRange(int value, int lowest, int highest, const std::string& member) {
  if (value >= lowest && value <= highest) return value;
  const int held = value < lowest ? lowest : highest;
  Log::Warning("Save member '" + member + "' holds " + std::to_string(value) + ", " +
               (value < lowest ? "below " : "above ") + std::to_string(held) + "; loaded as " + std::to_string(held) +
               ".");
  return held;
}

inline std::string SaveNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;  // shortest, locale-free
  return std::string(text, end);
}

// Nothing, with the warning, for a value that is not finite; below lowest it is held there.
inline std::optional<double> FiniteAtLeast(double value, double lowest, const std::string& member) {
  if (!std::isfinite(value)) {
    Log::Warning("Could not read member '" + member + "': expected a finite number, found " + SaveNumberText(value) +
                 "; it keeps its default.");
    return std::nullopt;
  }
  if (value >= lowest) return value;
  Log::Warning("Save member '" + member + "' holds " + SaveNumberText(value) + ", below " + SaveNumberText(lowest) +
               "; loaded as " + SaveNumberText(lowest) + ".");
  return lowest;
}

}  // namespace redoubt
