/*
 * Turns a record into indented JSON text by visiting its members and choosing the form of each
 * value from its type at compile time. Each Write builds one JsonTextWriter, hands it the record
 * and moves the finished text out. Object and Value call each other for nested records, and both
 * append to the shared out string while depth sets the indentation. Finite doubles and floats go
 * through AppendNumber, as they do in FormatDouble and FormatFloat, so such a number looks the
 * same in a file and on its own.
 */
#include "session/SaveJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "records/RecordShapes.h"
#include "records/SaveData.h"
#include "records/SettingSaveData.h"

namespace redoubt {
namespace {

// Lays out shortest round-trip digits the way the save files have always been written:
// fixed notation while the decimal point falls within `fixedDigits` (or the digit count, if
// larger) of the first digit and the value is at least 0.0001, otherwise d.dddE+XX.
template <class T>
void AppendNumber(std::string& out, T value, int fixedDigits) {
  // -0.0 compares equal to 0, so only the sign bit keeps its minus.
  if (value == 0) {
    out += std::signbit(value) ? "-0.0" : "0.0";
    return;
  }
  char buffer[64];
  // Without a precision, to_chars gives the fewest digits that read back to the same T, so a float
  // must arrive as a float: widened to double, 0.1f would print its extra digits.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (error != std::errc()) {
    out += "0.0";
    return;
  }
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  // Callers must sort out NaN and infinities first, because their text has no exponent to find.
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // from_chars accepts a minus but not a plus, so the plus is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  const int count = static_cast<int>(digits.size());
  const int scale = exponent + 1;  // digits before the decimal point
  // With fixedDigits 15, 1e14 has scale 15 and stays fixed, while 1e15 has scale 16 and becomes
  // "1E+15". At the low end 0.0001 has scale -3 and stays fixed; 0.00001 has -4 and becomes
  // "1E-05".
  if (scale > std::max(count, fixedDigits) || scale < -3) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exponentText;
  } else if (scale <= 0) {
    // 0.00125 has digits "125" and scale -2, so two zeros go in after the point.
    out += "0.";
    out.append(static_cast<std::size_t>(-scale), '0');
    out += digits;
  } else if (scale >= count) {
    // 1200 has digits "12" and scale 4, so two zeros fill it up to "1200.0".
    out += digits;
    out.append(static_cast<std::size_t>(scale - count), '0');
    out += ".0";
  } else {
    out.append(digits, 0, static_cast<std::size_t>(scale));
    out += '.';
    out.append(digits, static_cast<std::size_t>(scale));
  }
}

// Length of a valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const std::size_t left = text.size() - i;
  // The bounds check comes first, so a sequence cut off by the end of the text is refused without
  // reading past it.
  const auto continuation = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
  if (lead < 0x80) return 1;
  // Leads 0xC0 and 0xC1 could only start overlong forms; they and stray continuation bytes fall
  // through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (left < 3 || !continuation(i + 1) || !continuation(i + 2)) return 0;
    const unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second > 0x9F) return 0;  // surrogate halves
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (left < 4 || !continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return 0;
    const unsigned char second = byte(i + 1);
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

class JsonTextWriter {
 public:
  std::string out;

  template <class Record>
  void Object(const Record& record) {
    out += '{';
    ++depth;
    bool first = true;
    // The comma goes ahead of every member but the first, so none trails before the closing brace.
    Record::Members(record, [&](const char* name, const auto& value) {
      if (!first) out += ',';
      first = false;
      NewLine();
      String(name);
      out += ": ";
      Value(value);
    });
    --depth;
    NewLine();
    out += '}';
  }

 private:
  // A type matched by no branch is taken for a record and must offer Members, otherwise the build
  // fails.
  template <class T>
  void Value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, int>) {
      char buffer[16];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
      out.append(buffer, result.ptr);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
      if (std::isnan(value)) {
        out += "\"NaN\"";
      } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
      } else {
        AppendNumber(out, value, std::is_same_v<T, double> ? 15 : 7);
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      String(value);
    } else if constexpr (IsOptional<T>::value) {
      if (value) {
        Value(*value);
      } else {
        out += "null";
      }
    } else if constexpr (IsVector<T>::value) {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      ++depth;
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        NewLine();
        Value(value[i]);
      }
      --depth;
      NewLine();
      out += ']';
    } else {
      Object(value);
    }
  }

  void NewLine() {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
  }

  void String(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
          // Only one byte is skipped, so a good character after a broken one survives: C3 41
          // becomes U+FFFD and then "A".
          out += "\xEF\xBF\xBD";
          ++i;
        } else {
          out.append(text, i, length);
          i += length;
        }
        continue;
      }
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
    }
    out += '"';
  }

  int depth = 0;
};

}  // namespace

std::string SaveJsonWriter::Write(const SaveData& saveData) {
  JsonTextWriter writer;
  writer.out.reserve(64 * 1024);
  writer.Object(saveData);
  // out is a member, not a local, so without the move the whole text would be copied.
  return std::move(writer.out);
}

std::string SaveJsonWriter::Write(const SettingSaveData& settingSaveData) {
  JsonTextWriter writer;
  writer.Object(settingSaveData);
  return std::move(writer.out);
}

std::string SaveJsonWriter::FormatDouble(double value) {
  std::string out;
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  AppendNumber(out, value, 15);
  return out;
}

std::string SaveJsonWriter::FormatFloat(float value) {
  std::string out;
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  AppendNumber(out, value, 7);
  return out;
}

}  // namespace redoubt
