#pragma once
// Writes the save and settings records as the files' JSON text: one member per line, two
// spaces per level, members in record order, null for absent texts, records and lists.
// Numbers are written in a form that reads back to the same value: ints plain; doubles and
// floats in their shortest round-trip digits, whole numbers with ".0", an exponent from 1E+15
// (floats 1E+07) up and below 0.0001 ("1E-05"). A value that is not finite is written as the
// text "NaN", "Infinity" or "-Infinity", which the reader turns back into the value, so one
// overflowed amount never makes the file unreadable. Text that is not valid UTF-8 has each bad
// byte replaced by U+FFFD for the same reason.

#include <string>

namespace redoubt {

struct SaveData;
struct SettingSaveData;

class SaveJsonWriter {
 public:
  static std::string Write(const SaveData& saveData);
  static std::string Write(const SettingSaveData& settingSaveData);

  // The number forms on their own (without the quotes of the non-finite texts).
  static std::string FormatDouble(double value);
  static std::string FormatFloat(float value);
};

}  // namespace redoubt
