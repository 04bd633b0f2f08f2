#include "session/SaveJsonReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace redoubt {
namespace {

// The file is read in one streaming pass straight into the records: no document tree is built,
// which saves most of the time of a large save, and no deep structure ever exists in memory.

using Json = nlohmann::json;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// How values of one C++ field type are filled from the reader's events. Each operation returns
// false when the JSON value has the wrong shape for the field; the field is then left as it was.
struct FieldOps {
  const char* expected;
  bool (*null)(void* field);
  bool (*boolean)(void* field, bool value);
  bool (*integer)(void* field, std::int64_t value);
  bool (*unsignedInteger)(void* field, std::uint64_t value);
  bool (*floating)(void* field, double value);
  bool (*string)(void* field, std::string& value);
  // The record to fill for a nested object, or nullptr; recordOps receives its operations.
  void* (*startObject)(void* field, const FieldOps*& recordOps);
  // The list to fill for a nested array, or nullptr; listOps receives the list's operations.
  void* (*startArray)(void* field, const FieldOps*& listOps);
  // For records: the field named key, or nullptr (unknown members are ignored).
  void* (*member)(void* record, std::string_view key, const FieldOps*& ops, const char*& name);
  // For lists: appends an entry and returns it with its operations.
  void* (*append)(void* list, const FieldOps*& entryOps);
};

template <class T>
const FieldOps& OpsFor();

// The spellings the writer uses for values that are not finite.
std::optional<double> NonFinite(const std::string& text) {
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

template <class T>
bool AssignNumber(T& field, double value) {
  if constexpr (std::is_same_v<T, float>) {
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return false;
  }
  field = static_cast<T>(value);
  return true;
}

template <class T>
constexpr const char* ExpectedText() {
  if constexpr (std::is_same_v<T, bool>) return "true or false";
  else if constexpr (std::is_same_v<T, int>) return "an integer in the int range";
  else if constexpr (std::is_same_v<T, double>) return "a number";
  else if constexpr (std::is_same_v<T, float>) return "a number in the float range";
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
      return AssignNumber(*static_cast<T*>(field), static_cast<double>(value));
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
      return AssignNumber(*static_cast<T*>(field), static_cast<double>(value));
    } else {
      return false;
    }
  };
  ops.floating = [](void* field, double value) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
      return AssignNumber(*static_cast<T*>(field), value);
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
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
      const auto special = NonFinite(value);
      if (!special) return false;
      *static_cast<T*>(field) = static_cast<T>(*special);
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
  return ops;
}

template <class T>
const FieldOps& OpsFor() {
  static const FieldOps ops = MakeOps<T>();
  return ops;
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
  RecordFiller(Record& record, std::vector<std::string>& errors)
      : errors(errors), pending{&OpsFor<Record>(), &record, nullptr, 0} {}

  // False when the text held no record: not JSON, too deep, or a root that is not an object.
  bool HasRecord() const { return !failed; }

  bool null() {
    return Scalar([](const FieldOps& o, void* f) { return o.null(f); }, "null", {});
  }
  bool boolean(bool value) {
    return Scalar([value](const FieldOps& o, void* f) { return o.boolean(f, value); }, "boolean",
                  value ? "true" : "false");
  }
  bool number_integer(number_integer_t value) {
    return Scalar([value](const FieldOps& o, void* f) { return o.integer(f, value); }, "number",
                  std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) {
    return Scalar([value](const FieldOps& o, void* f) { return o.unsignedInteger(f, value); }, "number",
                  std::to_string(value));
  }
  bool number_float(number_float_t value, const string_t& text) {
    return Scalar([value](const FieldOps& o, void* f) { return o.floating(f, value); }, "number", text);
  }
  bool string(string_t& value) {
    if (skipDepth > 0) return true;
    if (!pending.ops) return Done();
    if (pending.ops->string(pending.field, value)) return Done();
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
    errors.push_back(std::string("The text is not readable JSON: ") + error.what());
    failed = true;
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
      failed = true;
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
    return Done();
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

  template <class Assign>
  bool Scalar(Assign assign, const char* kind, std::string shown) {
    if (skipDepth > 0) return true;
    if (!pending.ops) return Done();
    if (assign(*pending.ops, pending.field)) return Done();
    return Mismatch(kind, shown);
  }

  bool Mismatch(const char* kind, const std::string& shown) {
    const std::string found = std::string(kind) + (shown.empty() ? "" : " " + shown);
    if (frames.empty()) {
      errors.push_back("The text holds " + found + " at its root, not a record.");
      failed = true;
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
      entry.floating = [](void*, double) { return false; };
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
  std::vector<Frame> frames;
  Pending pending;
  int depth = 0;
  int skipDepth = 0;
  bool failed = false;
};

template <class Record>
std::optional<Record> Read(std::string_view text, std::vector<std::string>& errors) {
  Record record;
  RecordFiller filler(record, errors);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &filler);
  if (!parsed || !filler.HasRecord()) return std::nullopt;
  return record;
}

}  // namespace

std::optional<SaveData> SaveJsonReader::ReadSaveData(std::string_view text, std::vector<std::string>& errors) {
  return Read<SaveData>(text, errors);
}

std::optional<SettingSaveData> SaveJsonReader::ReadSettingSaveData(std::string_view text,
                                                                  std::vector<std::string>& errors) {
  return Read<SettingSaveData>(text, errors);
}

}  // namespace redoubt
