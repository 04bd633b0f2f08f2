#include "core/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace redoubt {

namespace {

constexpr std::size_t cacheLimit = 1000;
constexpr int significantDigitsOfKey = 5;
// Rounding to more decimal places than this is refused, as the culture's rounding does.
constexpr int maxRoundingPlaces = 15;

// A finite double as the decimal digits of its shortest round-trip text:
// value = (negative ? -1 : 1) * d1.d2d3... * 10^exponent. Zero has no digits.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Whole numbers of up to this magnitude already have at most five significant digits; most
// damage numbers are such, and they skip the decimal round trip.
constexpr double wholeWithoutRounding = 100000.0;

enum class Halves { ToEven, AwayFromZero };

void StripTrailingZeros(DecimalDigits& value) {
  while (!value.digits.empty() && value.digits.back() == '0') value.digits.pop_back();
  if (value.digits.empty()) value.exponent = 0;
}

DecimalDigits ToDecimal(double value) {
  DecimalDigits result;
  if (value == 0.0) return result;
  char buffer[64];
  const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const char* at = buffer;
  if (*at == '-') {
    result.negative = true;
    ++at;
  }
  for (; at < converted.ptr && *at != 'e'; ++at) {
    if (*at != '.') result.digits += *at;
  }
  ++at;  // the 'e'
  if (at < converted.ptr && *at == '+') ++at;
  std::from_chars(at, converted.ptr, result.exponent);
  StripTrailingZeros(result);
  return result;
}

// Keeps the first `kept` significant digits (none or fewer is allowed) and rounds the rest away.
void RoundToDigits(DecimalDigits& value, int kept, Halves halves) {
  const int count = static_cast<int>(value.digits.size());
  if (count == 0 || kept >= count) return;
  if (kept < 0) {
    value.digits.clear();
    StripTrailingZeros(value);
    return;
  }
  const char first = value.digits[static_cast<std::size_t>(kept)];
  bool up = first > '5' || (first == '5' && kept < count - 1);
  if (first == '5' && kept == count - 1) {
    const bool lastKeptOdd = kept > 0 && (value.digits[static_cast<std::size_t>(kept - 1)] - '0') % 2 == 1;
    up = halves == Halves::AwayFromZero || lastKeptOdd;
  }
  value.digits.resize(static_cast<std::size_t>(kept));
  if (up) {
    int i = kept - 1;
    while (i >= 0 && value.digits[static_cast<std::size_t>(i)] == '9') {
      value.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      value.digits.insert(value.digits.begin(), '1');
      ++value.exponent;
    } else {
      ++value.digits[static_cast<std::size_t>(i)];
    }
  }
  StripTrailingZeros(value);
}

void RoundToPlaces(DecimalDigits& value, int places, Halves halves) {
  if (value.digits.empty()) return;
  RoundToDigits(value, value.exponent + 1 + places, halves);
}

// The nearest double; infinite when the value lies beyond the largest double.
double ToDouble(const DecimalDigits& value) {
  if (value.digits.empty()) return 0.0;
  char text[48];
  char* at = text;
  if (value.negative) *at++ = '-';
  for (const char digit : value.digits) *at++ = digit;
  *at++ = 'e';
  // The digits are read as a whole number, so the exponent moves by their count less one.
  const int exponent = value.exponent - static_cast<int>(value.digits.size()) + 1;
  at = std::to_chars(at, text + sizeof text, exponent).ptr;
  double result = 0.0;
  const auto parsed = std::from_chars(text, at, result);
  if (parsed.ec == std::errc::result_out_of_range) {
    const double huge = value.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value.negative ? -huge : huge;
  }
  return result;
}

// The digits of a value in plain notation, "." before the decimals, no trailing zeros.
std::string PlainDigits(const DecimalDigits& value, bool groupThousands) {
  if (value.digits.empty()) return "0";
  std::string whole;
  if (value.exponent < 0) {
    whole = "0";
  } else {
    for (int i = 0; i <= value.exponent; ++i) {
      whole += i < static_cast<int>(value.digits.size()) ? value.digits[static_cast<std::size_t>(i)] : '0';
    }
  }
  if (groupThousands) {
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
      whole.insert(static_cast<std::size_t>(at), 1, ',');
    }
  }
  std::string fraction;
  for (int i = -1; i > value.exponent; --i) fraction += '0';
  const std::size_t fractionStart = value.exponent < 0 ? 0 : static_cast<std::size_t>(value.exponent) + 1;
  if (fractionStart < value.digits.size()) fraction.append(value.digits, fractionStart);
  std::string text = value.negative ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += '.' + fraction;
  return text;
}

// Where the default text of a double leaves plain digits for the exponent form, the same
// bounds as the save files' numbers: more digits before the point than this (or than the value
// has significant digits, if it has more), or a value below 0.0001.
constexpr int fixedDigitsOfDefaultText = 15;
constexpr int lowestFixedScale = -3;

// The default text of a double: shortest round-trip digits, "." decimals; from 1E+15 on (and
// below 0.0001) d.ddE+XX, as the save files write numbers, so that a huge negative amount reads
// as "-1.5E+308" and not as 310 digits. Zero is always "0"; a sign on nothing would only puzzle
// the player.
std::string DefaultText(double value) {
  if (value == 0.0) return "0";
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e-4 && magnitude < 1e15) {
    // Plain digits whatever the value in this range, so the layout below is not needed.
    char buffer[64];
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, converted.ptr);
  }
  const DecimalDigits decimal = ToDecimal(value);
  const int count = static_cast<int>(decimal.digits.size());
  const int scale = decimal.exponent + 1;  // digits before the decimal point
  if (scale <= std::max(count, fixedDigitsOfDefaultText) && scale >= lowestFixedScale) {
    return PlainDigits(decimal, false);
  }
  std::string text = decimal.negative ? "-" : "";
  text += decimal.digits[0];
  if (count > 1) {
    text += '.';
    text.append(decimal.digits, 1);
  }
  text += decimal.exponent < 0 ? "E-" : "E+";
  const int exponent = std::abs(decimal.exponent);
  if (exponent < 10) text += '0';
  char buffer[8];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, exponent).ptr);
  return text;
}

// Pattern "###.##".
std::string FormatUpToTwoDecimals(double value) {
  DecimalDigits decimal = ToDecimal(value);
  RoundToPlaces(decimal, 2, Halves::AwayFromZero);
  return PlainDigits(decimal, false);
}

// Pattern "#,###".
std::string FormatGroupedWhole(double value) {
  DecimalDigits decimal = ToDecimal(value);
  RoundToPlaces(decimal, 0, Halves::AwayFromZero);
  return PlainDigits(decimal, true);
}

// Pattern "#.00e00".
std::string FormatScientific(double value) {
  DecimalDigits decimal = ToDecimal(value);
  RoundToDigits(decimal, 3, Halves::AwayFromZero);
  decimal.digits.resize(3, '0');
  std::string text = decimal.negative ? "-" : "";
  text += decimal.digits[0];
  text += '.';
  text.append(decimal.digits, 1, 2);
  text += 'e';
  if (decimal.exponent < 0) text += '-';
  const int magnitude = std::abs(decimal.exponent);
  if (magnitude < 10) text += '0';
  char buffer[8];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
  return text;
}

std::array<std::string, NumberFormatter::symbolCount> BuildSymbols() {
  std::array<std::string, NumberFormatter::symbolCount> result{"K", "M", "B", "T"};
  std::size_t at = 4;
  for (char first = 'a'; first <= 'z'; ++first) {
    for (char second = 'a'; second <= 'z'; ++second) result[at++] = std::string{first, second};
  }
  return result;
}

void FillDivisors() {
  NumberFormatter::divisors.reserve(NumberFormatter::symbolCount);
  for (std::size_t i = 0; i < NumberFormatter::symbolCount; ++i) {
    // Parsed rather than multiplied up, so each boundary is the double nearest the power of ten
    // that the five-digit keys are rounded to.
    const DecimalDigits power{false, "1", static_cast<int>(3 * (i + 1))};
    NumberFormatter::divisors.push_back(ToDouble(power));
  }
}

std::size_t CacheIndex(bool forceScientific, bool round) {
  return (round ? 0 : 2) + (forceScientific ? 0 : 1);
}

}  // namespace

const std::array<std::string, NumberFormatter::symbolCount> NumberFormatter::symbols = BuildSymbols();

std::string NumberFormatter::FormatBigNumber(double number, bool round) {
  if (std::isinf(number)) return "INF";
  if (std::isnan(number)) return "NaN";
  if (FormattedNumberCache.empty()) FormattedNumberCache.resize(4);
  const double key = RoundToSignificantDigits(number, significantDigitsOfKey);
  if (std::isnan(key)) return FormatBigNumberInner(number, round);
  auto& cache = FormattedNumberCache[CacheIndex(ForceScientific, round)];
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  std::string text = FormatBigNumberInner(key, round);
  cache.emplace(key, text);
  if (cache.size() == cacheLimit) cache.clear();
  return text;
}

double NumberFormatter::RoundToSignificantDigits(double d, int digits) {
  if (d == 0.0) return 0.0;
  if (!std::isfinite(d)) return d;
  const double cannot = std::numeric_limits<double>::quiet_NaN();
  if (digits < 1 || digits > maxRoundingPlaces) return cannot;
  if (digits >= significantDigitsOfKey && std::fabs(d) < wholeWithoutRounding && d == std::trunc(d)) return d;
  DecimalDigits decimal = ToDecimal(d);
  const int digitsBeforePoint = decimal.exponent + 1;
  if (digitsBeforePoint < digits && digits - digitsBeforePoint > maxRoundingPlaces) return cannot;
  RoundToDigits(decimal, digits, Halves::AwayFromZero);
  const double rounded = ToDouble(decimal);
  return std::isinf(rounded) ? cannot : rounded;
}

std::string NumberFormatter::FormatBigNumberInner(double number, bool round) {
  const double x = number;
  if (std::isinf(x)) return "INF";
  if (std::isnan(x)) return "NaN";
  const bool whole = x == std::floor(x);

  if (x < 100) {
    if (!round && !whole) {
      // Thousandths, halves to even; rounded on the decimal value rather than through an int,
      // which could not hold large negative amounts.
      DecimalDigits decimal = ToDecimal(x);
      RoundToPlaces(decimal, 3, Halves::ToEven);
      return DefaultText(ToDouble(decimal));
    }
    if (round) return DefaultText(std::nearbyint(x));
    return DefaultText(x);
  }
  if (x < 1000 && !round && !whole) return FormatUpToTwoDecimals(x);
  if (ForceScientific && x < 10000) return FormatGroupedWhole(x);

  if (divisors.empty()) FillDivisors();
  double y = x;
  std::string_view suffix;
  for (std::size_t i = divisors.size(); i-- > 0;) {
    if (x >= divisors[i]) {
      y = x / divisors[i];
      suffix = symbols[i];
      break;
    }
  }
  if (ForceScientific || y >= 1000) return FormatScientific(x);

  // Three significant digits, truncated so an amount never reads higher than it is; the product
  // is taken in binary, so 1150 shows as 1.14K (1.15 is a hair below itself as a double).
  static constexpr double scales[] = {100.0, 10.0, 1.0};
  const std::size_t wholeDigits = DefaultText(std::floor(y)).size();
  const double f = scales[wholeDigits - 1];
  const double t = static_cast<int>(y * f) / f;
  std::string s = DefaultText(t);
  const bool hasPoint = s.find('.') != std::string::npos;
  const std::size_t digitCount = s.size() - (hasPoint ? 1 : 0);
  if (digitCount == 1) {
    s += ".00";
  } else if (digitCount == 2) {
    s += hasPoint ? "0" : ".0";
  }
  s += suffix;
  return s;
}

}  // namespace redoubt
