#include "session/SaveJsonReader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "records/RecordShapes.h"

namespace redoubt {
namespace {

// The file is read in one streaming pass straight into the records: no document tree is built,
// which saves most of the time of a large save, and no deep structure ever exists in memory.

using Json = nlohmann::json;

// How values of one C++ field type are filled from the reader's events. Each operation returns
// false when the JSON value has the wrong shape for the field; the field is then left as it was.
struct FieldOps {
  const char* expected;
  bool (*null)(void* field);
  bool (*boolean)(void* field, bool value);
  bool (*integer)(void* field, std::int64_t value);
  bool (*unsignedInteger)(void* field, std::uint64_t value);
  // text is the number as written, for fields that must round it themselves.
  bool (*floating)(void* field, double value, const std::string& text);
  bool (*string)(void* field, std::string& value);
  // The record to fill for a nested object, or nullptr; recordOps receives its operations.
  void* (*startObject)(void* field, const FieldOps*& recordOps);
  // The list to fill for a nested array, or nullptr; listOps receives the list's operations.
  void* (*startArray)(void* field, const FieldOps*& listOps);
  // For records: the field named key, or nullptr (unknown members are ignored).
  void* (*member)(void* record, std::string_view key, const FieldOps*& ops, const char*& name);
  // For lists: appends an entry and returns it with its operations.
  void* (*append)(void* list, const FieldOps*& entryOps);
  // For lists: removes the last entry.
  void (*dropLast)(void* list);
};

template <class T>
const FieldOps& OpsFor();


// Rounds to the nearest float, refusing what would round to infinity. Halfway between FLT_MAX
// and 2^128 a float rounds to infinity (FLT_MAX is odd), so that point is excluded.
bool AssignFloatFromDouble(float& field, double value) {
  constexpr double roundsToInfinity = 340282356779733661637539395458142568448.0;
  if (std::isfinite(value) && std::fabs(value) >= roundsToInfinity) return false;
  field = std::fabs(value) > FLT_MAX ? std::copysign(FLT_MAX, value) : static_cast<float>(value);
  return true;
}

// A float reads its own digits: through a double it would be rounded twice.
bool AssignFloat(float& field, double value, const std::string& text) {
  float parsed = 0.0f;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, parsed);
  if (end == last && error == std::errc()) {
    field = parsed;
    return true;
  }
  // Out of range either way: too large is refused, too small rounds to zero.
  if (end == last && error == std::errc::result_out_of_range) {
    if (std::fabs(value) > 1.0) return false;
    field = static_cast<float>(value);
    return true;
  }
  return AssignFloatFromDouble(field, value);
}

template <class T>
constexpr const char* ExpectedText() {
  if constexpr (std::is_same_v<T, bool>) return "true or false";
  else if constexpr (std::is_same_v<T, int>) return "an integer in the int range";
  else if constexpr (std::is_same_v<T, double>) return "a finite number";
  else if constexpr (std::is_same_v<T, float>) return "a finite number in the float range";
  else if constexpr (std::is_same_v<T, std::string>) return "a text";
  else if constexpr (IsOptional<T>::value) {
    using V = typename T::value_type;
    if constexpr (std::is_same_v<V, std::string>) return "a text or null";
    else if constexpr (IsVector<V>::value) return "a list or null";
    else return "a record or null";
  } else if constexpr (IsVector<T>::value) return "a list";
  else return "a record";
}

template <class T>
FieldOps MakeOps() {
  FieldOps ops{};
  ops.expected = ExpectedText<T>();
  ops.null = [](void* field) {
    if constexpr (std::is_same_v<T, std::string>) {
      static_cast<T*>(field)->clear();
      return true;
    } else if constexpr (IsOptional<T>::value) {
      static_cast<T*>(field)->reset();
      return true;
    } else {
      return false;
    }
  };
  ops.boolean = [](void* field, bool value) {
    if constexpr (std::is_same_v<T, bool>) {
      *static_cast<T*>(field) = value;
      return true;
    } else {
      return false;
    }
  };
  ops.integer = [](void* field, std::int64_t value) {
    if constexpr (std::is_same_v<T, int>) {
      if (value < INT_MIN || value > INT_MAX) return false;
      *static_cast<T*>(field) = static_cast<int>(value);
      return true;
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
      *static_cast<T*>(field) = static_cast<T>(value);
      return true;
    } else {
      return false;
    }
  };
  ops.unsignedInteger = [](void* field, std::uint64_t value) {
    if constexpr (std::is_same_v<T, int>) {
      if (value > static_cast<std::uint64_t>(INT_MAX)) return false;
      *static_cast<T*>(field) = static_cast<int>(value);
      return true;
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
      *static_cast<T*>(field) = static_cast<T>(value);
      return true;
    } else {
      return false;
    }
  };
  ops.floating = [](void* field, double value, const std::string& text) {
    if constexpr (std::is_same_v<T, double>) {
      *static_cast<T*>(field) = value;
      return true;
    } else if constexpr (std::is_same_v<T, float>) {
      return AssignFloat(*static_cast<T*>(field), value, text);
    } else {
      return false;
    }
  };
  ops.string = [](void* field, std::string& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      *static_cast<T*>(field) = std::move(value);
      return true;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      *static_cast<T*>(field) = std::move(value);
      return true;
    } else {
      return false;
    }
  };
  ops.startObject = [](void* field, const FieldOps*& recordOps) -> void* {
    if constexpr (IsOptional<T>::value) {
      using V = typename T::value_type;
      if constexpr (std::is_class_v<V> && !IsVector<V>::value && !std::is_same_v<V, std::string>) {
        recordOps = &OpsFor<V>();
        return &static_cast<T*>(field)->emplace();
      }
      return nullptr;
    } else if constexpr (std::is_class_v<T> && !IsVector<T>::value && !std::is_same_v<T, std::string>) {
      recordOps = &OpsFor<T>();
      return field;
    } else {
      return nullptr;
    }
  };
  ops.startArray = [](void* field, const FieldOps*& listOps) -> void* {
    if constexpr (IsOptional<T>::value) {
      if constexpr (IsVector<typename T::value_type>::value) {
        listOps = &OpsFor<typename T::value_type>();
        return &static_cast<T*>(field)->emplace();
      } else {
        return nullptr;
      }
    } else if constexpr (IsVector<T>::value) {
      listOps = &OpsFor<T>();
      static_cast<T*>(field)->clear();
      return field;
    } else {
      return nullptr;
    }
  };
  ops.member = [](void* record, std::string_view key, const FieldOps*& fieldOps, const char*& name) -> void* {
    if constexpr (requires(T& r) { T::Members(r, [](const char*, auto&) {}); }) {
      void* found = nullptr;
      T::Members(*static_cast<T*>(record), [&](const char* memberName, auto& field) {
        if (!found && key == memberName) {
          found = &field;
          fieldOps = &OpsFor<std::remove_cvref_t<decltype(field)>>();
          name = memberName;
        }
      });
      return found;
    } else {
      return nullptr;
    }
  };
  ops.append = [](void* list, const FieldOps*& entryOps) -> void* {
    if constexpr (IsVector<T>::value) {
      entryOps = &OpsFor<typename T::value_type>();
      return &static_cast<T*>(list)->emplace_back();
    } else {
      return nullptr;
    }
  };
  ops.dropLast = [](void* list) {
    if constexpr (IsVector<T>::value) static_cast<T*>(list)->pop_back();
  };
  return ops;
}

template <class T>
const FieldOps& OpsFor() {
  static const FieldOps ops = MakeOps<T>();
  return ops;
}

// A value the parser would stop at although its place in the text is clear. It is replaced by
// a plain 0 of the same length (so positions in later messages stay true), and the filler
// reports the member it lands on as unreadable.
struct UnreadableValue {
  std::size_t numberIndex;  // which number the parser meets, counting from 0
  std::string found;        // what the member error says was found
};

struct PatchedText {
  std::string text;
  std::vector<UnreadableValue> values;
};

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool EndsToken(char c) { return IsJsonSpace(c) || std::strchr("{}[],:\"", c) != nullptr; }

// Length of a valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const auto continuation = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(i + 1) || !continuation(i + 2)) return 0;
    if (lead == 0xE0 && byte(i + 1) < 0xA0) return 0;  // overlong
    if (lead == 0xED && byte(i + 1) > 0x9F) return 0;  // surrogate halves
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return 0;
    if (lead == 0xF0 && byte(i + 1) < 0x90) return 0;  // overlong
    if (lead == 0xF4 && byte(i + 1) > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

std::optional<unsigned> HexQuad(std::string_view text) {
  if (text.size() < 4) return std::nullopt;
  unsigned value = 0;
  for (char c : text.substr(0, 4)) {
    value <<= 4;
    if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
    else return std::nullopt;
  }
  return value;
}

// Whether the inside of a string (between its quotes) is what JSON accepts: no raw control
// characters, known escapes, paired surrogates, valid UTF-8.
bool IsValidStringBody(std::string_view body) {
  for (std::size_t i = 0; i < body.size();) {
    const auto c = static_cast<unsigned char>(body[i]);
    if (c < 0x20) return false;
    if (c == '\\') {
      if (i + 1 >= body.size()) return false;
      const char escape = body[i + 1];
      if (escape == 'u') {
        const auto unit = HexQuad(body.substr(i + 2));
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) return false;
        i += 6;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
          if (body.substr(i, 2) != "\\u") return false;
          const auto low = HexQuad(body.substr(i + 2));
          if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
          i += 6;
        }
      } else if (std::strchr("\"\\/bfnrt", escape) && escape != '\0') {
        i += 2;
      } else {
        return false;
      }
      continue;
    }
    const std::size_t length = Utf8SequenceLength(body, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool IsJsonNumber(std::string_view token) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
    return i > from;
  };
  if (i < token.size() && token[i] == '-') ++i;
  if (i < token.size() && token[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < token.size() && token[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == token.size();
}

// For a JSON number a double cannot hold: whether it is too large (rather than too small).
bool IsBeyondDouble(std::string_view token) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc::result_out_of_range) return false;
  // The power of ten of the leading digit decides: beyond 10^308 is too large.
  const std::size_t e = token.find_first_of("eE");
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view power = token.substr(e + 1);
    const bool negative = !power.empty() && power.front() == '-';
    if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
    for (char c : power) exponent = std::min(exponent * 10 + (c - '0'), 1L << 20);
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = token.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t lead = mantissa.find_first_of("123456789");
  if (lead == std::string_view::npos) return false;  // zero is never out of range
  const long leadPower = lead < point ? static_cast<long>(point - lead) - 1 : -static_cast<long>(lead - point);
  return exponent + leadPower > 0;
}

std::string Shown(std::string_view token) {
  std::string shown;
  for (char c : token.substr(0, 40)) shown += (c < 0x20 || c == 0x7F) ? '?' : c;
  if (token.size() > 40) shown += "...";
  return shown;
}

// Finds the values the parser would stop at and replaces them, up to the point where the
// structure itself goes wrong; the parser stops there either way.
PatchedText PatchUnreadableValues(std::string_view text) {
  PatchedText patched{std::string(text), {}};
  std::vector<char> open;
  char previous = '\0';  // the last structural character, 'v' after a value, '\0' at the start
  std::size_t numbers = 0;
  const auto replace = [&](std::size_t from, std::size_t to, std::string found) {
    for (std::size_t k = from; k < to; ++k) {
      if (patched.text[k] != '\n') patched.text[k] = ' ';
    }
    patched.text[from] = '0';
    patched.values.push_back({numbers++, std::move(found)});
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsJsonSpace(c)) {
      ++i;
      continue;
    }
    if (c == '{' || c == '[') {
      open.push_back(c);
      if (open.size() > static_cast<std::size_t>(SaveJsonReader::maxDepth)) break;
      previous = c;
      ++i;
      continue;
    }
    if (c == '}' || c == ']' || c == ',' || c == ':') {
      if ((c == '}' || c == ']') && !open.empty()) open.pop_back();
      previous = c;
      ++i;
      continue;
    }
    const bool atValue = previous == '\0' || previous == ':' || previous == '[' ||
                         (previous == ',' && !open.empty() && open.back() == '[');
    if (c == '"') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      if (end >= text.size()) break;  // the text ends inside it
      if (atValue && !IsValidStringBody(text.substr(i + 1, end - i - 1))) {
        replace(i, end + 1, "a text with a bad escape, control character or UTF-8 sequence");
      }
      previous = atValue ? 'v' : 's';
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !EndsToken(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    if (!atValue) break;
    if (token != "true" && token != "false" && token != "null") {
      if (!IsJsonNumber(token)) {
        replace(i, end, Shown(token) + ", which is no JSON value");
      } else if (end == text.size()) {
        replace(i, end, Shown(token) + ", cut off by the end of the text");
      } else if (IsBeyondDouble(token)) {
        replace(i, end, Shown(token) + ", beyond the range of a number");
      } else {
        ++numbers;
      }
    }
    previous = 'v';
    i = end;
  }
  return patched;
}

// Receives the parser's events and fills the record, one frame per open object or array.
// `pending` is where the next value goes: a field, a list's next entry, or nowhere (an
// unknown member, or everything inside a container of the wrong shape, which is skipped).
class RecordFiller {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  template <class Record>
  RecordFiller(Record& record, std::vector<std::string>& errors, std::vector<std::string>& unreadable,
               std::vector<std::string>& read, const std::vector<UnreadableValue>& patchedValues)
      : errors(errors),
        unreadable(unreadable),
        read(read),
        patchedValues(patchedValues),
        pending{&OpsFor<Record>(), &record, nullptr, 0} {}

  // Whether the text began a record at its root, and whether it ended it.
  bool Begun() const { return begun; }
  bool Whole() const { return begun && closed; }

  bool null() {
    return Scalar([](const FieldOps& o, void* f) { return o.null(f); }, "null", {});
  }
  bool boolean(bool value) {
    return Scalar([value](const FieldOps& o, void* f) { return o.boolean(f, value); }, "boolean",
                  value ? "true" : "false");
  }
  bool number_integer(number_integer_t value) {
    if (const auto* patched = NextNumberPatched()) return Unreadable(*patched);
    return Scalar([value](const FieldOps& o, void* f) { return o.integer(f, value); }, "number",
                  std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) {
    if (const auto* patched = NextNumberPatched()) return Unreadable(*patched);
    return Scalar([value](const FieldOps& o, void* f) { return o.unsignedInteger(f, value); }, "number",
                  std::to_string(value));
  }
  bool number_float(number_float_t value, const string_t& text) {
    if (const auto* patched = NextNumberPatched()) return Unreadable(*patched);
    return Scalar([value, &text](const FieldOps& o, void* f) { return o.floating(f, value, text); }, "number",
                  text);
  }
  bool string(string_t& value) {
    if (skipDepth > 0) return true;
    if (!pending.ops) return Done();
    if (pending.ops->string(pending.field, value)) {
      NoteRead();
      return Done();
    }
    return Mismatch("string", "\"" + value.substr(0, 40) + (value.size() > 40 ? "...\"" : "\""));
  }
  bool binary(binary_t&) { return skipDepth > 0 ? true : Done(); }

  bool start_object(std::size_t) {
    if (!Enter()) return false;
    if (skipDepth > 0 || !pending.ops) return SkipContainer();
    const FieldOps* recordOps = nullptr;
    void* record = pending.ops->startObject(pending.field, recordOps);
    if (!record) {
      Mismatch("object", {});
      return SkipContainer();
    }
    if (frames.empty()) begun = true;
    frames.push_back({recordOps, record, pending.name, pending.index, false});
    pending = {};
    return true;
  }
  bool key(string_t& name) {
    if (skipDepth > 0) return true;
    Frame& record = frames.back();
    const FieldOps* fieldOps = nullptr;
    const char* memberName = nullptr;
    void* field = record.ops->member(record.target, name, fieldOps, memberName);
    pending = {field ? fieldOps : nullptr, field, memberName, 0};
    return true;
  }
  bool end_object() { return Leave(); }

  bool start_array(std::size_t) {
    if (!Enter()) return false;
    if (skipDepth > 0 || !pending.ops) return SkipContainer();
    const FieldOps* listOps = nullptr;
    void* list = pending.ops->startArray(pending.field, listOps);
    if (!list) {
      Mismatch("array", {});
      return SkipContainer();
    }
    frames.push_back({listOps, list, pending.name, pending.index, true});
    NextEntry();
    return true;
  }
  bool end_array() { return Leave(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    if (Whole()) {
      errors.push_back(std::string("The text goes on after its record, which is kept: ") + error.what());
      return false;
    }
    errors.push_back(std::string("The text is not readable JSON: ") + error.what());
    Abandon();
    return false;
  }

 private:
  struct Pending {
    const FieldOps* ops = nullptr;  // nullptr: the next value is not kept
    void* field = nullptr;
    const char* name = nullptr;  // the member's name; nullptr for a list entry
    std::size_t index = 0;       // a list entry's position
  };
  struct Frame {
    const FieldOps* ops;  // the record's, or the list's
    void* target;
    const char* name;
    std::size_t index;
    bool isList;
    std::size_t entries = 0;
  };

  bool Enter() {
    if (++depth > SaveJsonReader::maxDepth) {
      errors.push_back("The text nests deeper than " + std::to_string(SaveJsonReader::maxDepth) + " levels.");
      Abandon();
      return false;
    }
    return true;
  }

  bool Leave() {
    --depth;
    if (skipDepth > 0) {
      --skipDepth;
      return skipDepth > 0 ? true : Done();
    }
    frames.pop_back();
    if (frames.empty()) closed = true;
    return Done();
  }

  // Reading stops inside the record: an entry still open is left out of its list, since a
  // half-read entry would set what it names to defaults. Open records keep what they got.
  void Abandon() {
    for (std::size_t i = frames.size(); i-- > 1;) {
      if (!frames[i].isList && frames[i - 1].isList) frames[i - 1].ops->dropLast(frames[i - 1].target);
    }
    frames.clear();
  }

  // After a value a list waits for its next entry; a record waits for its next key.
  bool Done() {
    pending = {};
    if (!frames.empty() && frames.back().isList) NextEntry();
    return true;
  }

  void NextEntry() {
    Frame& list = frames.back();
    pending = {&ListEntryOps(), &list, nullptr, list.entries++};
  }

  bool SkipContainer() {
    ++skipDepth;
    pending = {};
    return true;
  }

  const UnreadableValue* NextNumberPatched() {
    const std::size_t index = numbersSeen++;
    if (nextPatched < patchedValues.size() && patchedValues[nextPatched].numberIndex == index) {
      return &patchedValues[nextPatched++];
    }
    return nullptr;
  }

  bool Unreadable(const UnreadableValue& value) {
    // Outside any member the record knows it costs nothing, but it is still damage to report.
    if (skipDepth > 0 || !pending.ops) {
      errors.push_back("The text holds " + value.found + " in a member the game does not know; it is ignored.");
      return skipDepth > 0 ? true : Done();
    }
    return Mismatch("", value.found);
  }

  template <class Assign>
  bool Scalar(Assign assign, const char* kind, std::string shown) {
    if (skipDepth > 0) return true;
    if (!pending.ops) return Done();
    if (assign(*pending.ops, pending.field)) {
      NoteRead();
      return Done();
    }
    return Mismatch(kind, shown);
  }

  // Only members of records outside lists are noted: a handful per file, whatever its size.
  void NoteRead() {
    if (!pending.name || frames.empty() || frames.size() > 2 || frames.back().isList) return;
    read.push_back(frames.size() == 1 ? std::string(pending.name)
                                      : std::string(frames.back().name) + '.' + pending.name);
  }

  bool Mismatch(const std::string& kind, const std::string& shown) {
    const std::string found = kind.empty() ? shown : kind + (shown.empty() ? "" : " " + shown);
    if (frames.empty()) {
      errors.push_back("The text holds " + found + " at its root, not a record.");
      return Done();
    }
    std::string where;
    const auto addStep = [&where](const char* name, std::size_t index) {
      if (name) {
        if (!where.empty()) where += '.';
        where += name;
      } else {
        where += '[' + std::to_string(index) + ']';
      }
    };
    for (std::size_t i = 1; i < frames.size(); ++i) addStep(frames[i].name, frames[i].index);
    addStep(pending.name, pending.index);
    unreadable.push_back(where);
    if (pending.ops == &ListEntryOps()) {
      errors.push_back("Could not read member '" + where + "': expected a record, found " + found +
                       "; the entry is left out.");
    } else {
      errors.push_back("Could not read member '" + where + "': expected " + pending.ops->expected + ", found " +
                       found + "; it keeps its default.");
    }
    return Done();
  }

  // The place of a list's next entry: only an object makes an entry; anything else is left out.
  static const FieldOps& ListEntryOps() {
    static const FieldOps ops = [] {
      FieldOps entry{};
      entry.expected = "a record";
      entry.null = [](void*) { return false; };
      entry.boolean = [](void*, bool) { return false; };
      entry.integer = [](void*, std::int64_t) { return false; };
      entry.unsignedInteger = [](void*, std::uint64_t) { return false; };
      entry.floating = [](void*, double, const std::string&) { return false; };
      entry.string = [](void*, std::string&) { return false; };
      entry.startObject = [](void* listFrame, const FieldOps*& recordOps) -> void* {
        auto* list = static_cast<Frame*>(listFrame);
        return list->ops->append(list->target, recordOps);
      };
      entry.startArray = [](void*, const FieldOps*&) -> void* { return nullptr; };
      return entry;
    }();
    return ops;
  }

  std::vector<std::string>& errors;
  std::vector<std::string>& unreadable;
  std::vector<std::string>& read;
  const std::vector<UnreadableValue>& patchedValues;
  std::vector<Frame> frames;
  Pending pending;
  int depth = 0;
  int skipDepth = 0;
  std::size_t numbersSeen = 0;
  std::size_t nextPatched = 0;
  bool begun = false;
  bool closed = false;
};

template <class Record>
SaveJsonReader::Reading<Record> Parse(std::string_view text, const std::vector<UnreadableValue>& patchedValues,
                                      std::vector<std::string>& errors) {
  SaveJsonReader::Reading<Record> reading;
  Record record;
  RecordFiller filler(record, errors, reading.unreadableMembers, reading.readMembers, patchedValues);
  Json::sax_parse(text.begin(), text.end(), &filler);
  if (!filler.Begun()) return reading;
  reading.record = std::move(record);
  reading.damaged = !filler.Whole();
  return reading;
}

template <class Record>
SaveJsonReader::Reading<Record> Read(std::string_view text, std::vector<std::string>& errors) {
  std::vector<std::string> firstErrors;
  auto reading = Parse<Record>(text, {}, firstErrors);
  // Only a damaged text is looked at again, so a sound file costs one pass.
  if (reading.damaged) {
    const PatchedText patched = PatchUnreadableValues(text);
    if (!patched.values.empty()) {
      firstErrors.clear();
      reading = Parse<Record>(patched.text, patched.values, firstErrors);
    }
  }
  errors.insert(errors.end(), std::make_move_iterator(firstErrors.begin()),
                std::make_move_iterator(firstErrors.end()));
  return reading;
}

}  // namespace

std::optional<SaveData> SaveJsonReader::ReadSaveData(std::string_view text, std::vector<std::string>& errors) {
  auto reading = Read<SaveData>(text, errors);
  if (reading.damaged) return std::nullopt;
  return std::move(reading.record);
}

std::optional<SettingSaveData> SaveJsonReader::ReadSettingSaveData(std::string_view text,
                                                                  std::vector<std::string>& errors) {
  auto reading = Read<SettingSaveData>(text, errors);
  if (reading.damaged) return std::nullopt;
  return std::move(reading.record);
}

SaveJsonReader::Reading<SaveData> SaveJsonReader::ReadSaveDataKeepingDamage(std::string_view text,
                                                                           std::vector<std::string>& errors) {
  return Read<SaveData>(text, errors);
}

SaveJsonReader::Reading<SettingSaveData> SaveJsonReader::ReadSettingSaveDataKeepingDamage(
    std::string_view text, std::vector<std::string>& errors) {
  return Read<SettingSaveData>(text, errors);
}

}  // namespace redoubt
