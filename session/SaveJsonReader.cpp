#include "session/SaveJsonReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace redoubt {
namespace {

using Json = nlohmann::json;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The spellings the writer uses for values that are not finite.
std::optional<double> NonFinite(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

class MemberReader {
 public:
  explicit MemberReader(std::vector<std::string>& errors) : errors(errors) {}

  template <class Record>
  void Object(const Json& object, Record& record) {
    Record::Members(record, [&](const char* name, auto& field) {
      const auto found = object.find(name);
      if (found == object.end()) return;
      path.push_back({name, 0});
      Value(*found, field);
      path.pop_back();
    });
  }

 private:
  struct Step {
    const char* name;  // nullptr for a list index
    std::size_t index;
  };

  template <class T>
  void Value(const Json& json, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
      if (json.is_boolean()) {
        field = json.get<bool>();
      } else {
        Fail(json, "true or false");
      }
    } else if constexpr (std::is_same_v<T, int>) {
      if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(INT_MAX)) {
          field = static_cast<int>(value);
        } else {
          Fail(json, "an integer in the int range");
        }
      } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value >= INT_MIN && value <= INT_MAX) {
          field = static_cast<int>(value);
        } else {
          Fail(json, "an integer in the int range");
        }
      } else {
        Fail(json, "an integer");
      }
    } else if constexpr (std::is_same_v<T, double>) {
      if (json.is_number()) {
        field = json.get<double>();
      } else if (const auto special = NonFinite(json)) {
        field = *special;
      } else {
        Fail(json, "a number");
      }
    } else if constexpr (std::is_same_v<T, float>) {
      if (json.is_number()) {
        const double value = json.get<double>();
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
          Fail(json, "a number in the float range");
        } else {
          field = static_cast<float>(value);
        }
      } else if (const auto special = NonFinite(json)) {
        field = static_cast<float>(*special);
      } else {
        Fail(json, "a number");
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (json.is_string()) {
        field = json.get_ref<const std::string&>();
      } else if (json.is_null()) {
        field.clear();
      } else {
        Fail(json, "a text");
      }
    } else if constexpr (IsOptional<T>::value) {
      if (json.is_null()) {
        field.reset();
      } else {
        typename T::value_type value{};
        if (Accepts(json, value)) {
          Value(json, value);
          field = std::move(value);
        } else {
          Fail(json, Expected(value));
        }
      }
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) {
        Fail(json, "a list");
        return;
      }
      field.clear();
      field.reserve(json.size());
      for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& element = json[i];
        path.push_back({nullptr, i});
        typename T::value_type value{};
        if (element.is_object()) {
          Object(element, value);
          field.push_back(std::move(value));
        } else {
          Fail(element, "a record (the entry is left out)");
        }
        path.pop_back();
      }
    } else {
      if (json.is_object()) {
        Object(json, field);
      } else {
        Fail(json, "a record");
      }
    }
  }

  // Whether json has the shape an optional's value needs; what is inside is checked by Value.
  template <class T>
  static bool Accepts(const Json& json, const T&) {
    if constexpr (std::is_same_v<T, std::string>) return json.is_string();
    else if constexpr (IsVector<T>::value) return json.is_array();
    else return json.is_object();
  }
  template <class T>
  static const char* Expected(const T&) {
    if constexpr (std::is_same_v<T, std::string>) return "a text or null";
    else if constexpr (IsVector<T>::value) return "a list or null";
    else return "a record or null";
  }

  void Fail(const Json& found, const char* expected) {
    std::string where;
    for (const Step& step : path) {
      if (step.name) {
        if (!where.empty()) where += '.';
        where += step.name;
      } else {
        where += '[' + std::to_string(step.index) + ']';
      }
    }
    std::string foundText = found.type_name();
    if (found.is_primitive()) {
      std::string shown = found.dump(-1, ' ', false, Json::error_handler_t::replace);
      if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
      foundText += " " + shown;
    }
    errors.push_back("Could not read member '" + where + "': expected " + expected + ", found " + foundText +
                     "; it keeps its default.");
  }

  std::vector<std::string>& errors;
  std::vector<Step> path;
};

// Parses text into a DOM, refusing nesting deeper than the limit before it is built.
std::optional<Json> Parse(std::string_view text, std::vector<std::string>& errors) {
  bool tooDeep = false;
  const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= SaveJsonReader::maxDepth) {
      tooDeep = true;
      return false;
    }
    return !tooDeep;
  };
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), limitDepth);
  } catch (const Json::exception& error) {
    errors.push_back(std::string("The text is not readable JSON: ") + error.what());
    return std::nullopt;
  }
  if (tooDeep) {
    errors.push_back("The text nests deeper than " + std::to_string(SaveJsonReader::maxDepth) + " levels.");
    return std::nullopt;
  }
  if (!root.is_object()) {
    errors.push_back(std::string("The text holds ") + root.type_name() + " where a record belongs.");
    return std::nullopt;
  }
  return root;
}

template <class Record>
std::optional<Record> Read(std::string_view text, std::vector<std::string>& errors) {
  const auto root = Parse(text, errors);
  if (!root) return std::nullopt;
  Record record;
  MemberReader(errors).Object(*root, record);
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
