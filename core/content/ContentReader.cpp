/*
 * Reads typed fields from one JSON object of authored content and gathers problems instead of
 * stopping at the first. Getters fetch their value through Field, which notes the name as known,
 * and then convert it; a bad value adds an error to the context's list, and reading goes on with a
 * fallback, an empty result or null. Nested objects get a reader of their own with the same
 * context and a longer path. ReportUnknownFields has to run after the fields were asked for,
 * because it reports the names nobody asked about. Asset names are resolved at once, template
 * names only recorded for a later check.
 */
#include "core/content/ContentReader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/content/ContentRegistry.h"

namespace redoubt {
namespace {

using Json = nlohmann::json;
using Problem = std::optional<std::string>;

// Second half of the "expected ..., found ..." messages. Objects and lists are only named, since
// dumping them could put a whole block of content into one error line.
std::string Found(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: return "found an object";
    case Json::value_t::array: return "found a list";
    case Json::value_t::null: return "found null";
    case Json::value_t::string: {
      std::string text = value.get_ref<const std::string&>();
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "found the text " + Json(text).dump();
    }
    default: return "found " + value.dump();
  }
}

Problem ToInt(const Json& value, std::int32_t& out) {
  // The unsigned test has to come first: is_number_integer is also true for unsigned values, and
  // reading one above the signed 64-bit range as int64_t would wrap. A number written as 3.0 is
  // stored as floating point and is refused by both tests.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return "the whole number " + value.dump() + " is out of range";
    }
    out = static_cast<std::int32_t>(number);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      return "the whole number " + value.dump() + " is out of range";
    }
    out = static_cast<std::int32_t>(number);
    return std::nullopt;
  }
  return "expected a whole number, " + Found(value);
}

Problem ToDouble(const Json& value, double& out) {
  if (!value.is_number()) return "expected a number, " + Found(value);
  out = value.get<double>();  // the parser refuses numbers beyond the double range
  return std::nullopt;
}

Problem ToFloat(const Json& value, float& out) {
  double number = 0.0;
  if (auto problem = ToDouble(value, number)) return problem;
  // The range is checked while the number is still a double, because converting a double beyond
  // the float range is undefined. Digits a float cannot hold are rounded without a message.
  if (number > FLT_MAX || number < -FLT_MAX) return "the number " + value.dump() + " is out of range";
  out = static_cast<float>(number);
  return std::nullopt;
}

Problem ToBool(const Json& value, bool& out) {
  if (!value.is_boolean()) return "expected true or false, " + Found(value);
  out = value.get<bool>();
  return std::nullopt;
}

Problem ToString(const Json& value, std::string& out) {
  if (!value.is_string()) return "expected a text, " + Found(value);
  out = value.get<std::string>();
  return std::nullopt;
}

// Gives 0 to 15, or -1 for any other character, which ToColor tests for before combining two
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts both notations and writes out only when all channels are valid, so a half-read colour
// does not reach the caller.
Problem ToColor(const Json& value, Color& out) {
  const std::string expected = "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1), ";
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return expected + Found(value);
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Takes two digits per channel after the '#'. The length check of 7 or 9 guarantees that i + 1
    // is inside the text. "#FF8000" gives 1, 128/255 (about 0.502) and 0, and alpha keeps its
    // preset 1.
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
      const int high = HexDigit(text[i]);
      const int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) return expected + Found(value);
      channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return std::nullopt;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return expected + Found(value);
      const double channel = value[i].get<double>();
      // List channels are fractions, so [255, 0, 0] is refused with the offending channel named
      // instead of being clamped to 1.
      if (channel < 0.0 || channel > 1.0) return expected + "found a channel of " + value[i].dump();
      channels[i] = static_cast<float>(channel);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return std::nullopt;
  }
  return expected + Found(value);
}

// Edit distance, to point a misspelt name at the one meant.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row of the edit-distance table is enough: after round i, row[j] is the distance between
  // the first i characters of a and the first j of b. The starting row is the cost of building b
  // from nothing.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous round's value for column j - 1, which row[j - 1] no longer has once it is
    // overwritten.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The cheapest of dropping a character, inserting one, or replacing one, which is free when
      // they match apart from case. "gold" against "Gild" costs 1; two swapped letters, as in
      // "nmae" for "name", cost 2.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// Returns text to append directly to a message, with its leading space, or "" when no candidate is
// close enough. On a tie the earlier candidate wins, because only a smaller distance replaces the
// best. A name wrong only in case has distance 0 and is suggested too.
std::string SuggestName(std::string_view written, const std::vector<std::string>& candidates) {
  std::string best;
  std::size_t bestDistance = 3;  // further than two edits is not a typo
  for (const auto& candidate : candidates) {
    const std::size_t distance = Distance(written, candidate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

ContentReader::ContentReader(const Context& context, const Json& object, std::string path)
    : context(context), object(object), path(std::move(path)) {}

// The path is a ready prefix that ends in a dot for nested readers: "stages[2]." and "template"
// give "stages[2].template".
std::string ContentReader::PathOf(std::string_view field) const { return path + std::string(field); }

// Takes the full path, while Fail takes a field name and adds the prefix. Inside the class this
// name hides the Problem alias above, which is why members hold converter results as auto.
void ContentReader::Problem(const std::string& fieldPath, std::string_view problem) {
  context.errors->push_back(context.file + ", " + context.asset + ", field \"" + fieldPath + "\": " +
                            std::string(problem));
}

void ContentReader::Fail(std::string_view field, std::string_view problem) { Problem(PathOf(field), problem); }

const Json* ContentReader::Field(std::string_view field, bool required) {
  // Noted before the lookup, so an optional field that is absent still counts as known and can be
  // suggested for a misspelt one.
  known.emplace(field);
  const auto found = object.find(field);
  if (found == object.end()) {
    if (required) Problem(PathOf(field), "missing required field");
    return nullptr;
  }
  // Points into the JSON itself, so it is valid only while that document lives unchanged. A field
  // written as null is present and is returned as well.
  return &*found;
}

bool ContentReader::Has(std::string_view field) { return Field(field, false) != nullptr; }

namespace {

// Shared by the single-value getters. A null value means the field is absent; Field has already
// reported that if it was required, so only conversion failures are reported here. Both cases
// return the fallback.
template <class T, class Convert>
T Scalar(ContentReader& reader, const Json* value, std::string_view field, T fallback, Convert convert) {
  if (!value) return fallback;
  T out{};
  if (auto problem = convert(*value, out)) {
    reader.Fail(field, *problem);
    return fallback;
  }
  return out;
}

}  // namespace

std::int32_t ContentReader::GetInt(std::string_view field) { return Scalar(*this, Field(field, true), field, 0, ToInt); }
std::int32_t ContentReader::GetInt(std::string_view field, std::int32_t fallback) {
  return Scalar(*this, Field(field, false), field, fallback, ToInt);
}
float ContentReader::GetFloat(std::string_view field) { return Scalar(*this, Field(field, true), field, 0.0f, ToFloat); }
float ContentReader::GetFloat(std::string_view field, float fallback) {
  return Scalar(*this, Field(field, false), field, fallback, ToFloat);
}
double ContentReader::GetDouble(std::string_view field) { return Scalar(*this, Field(field, true), field, 0.0, ToDouble); }
double ContentReader::GetDouble(std::string_view field, double fallback) {
  return Scalar(*this, Field(field, false), field, fallback, ToDouble);
}
bool ContentReader::GetBool(std::string_view field) { return Scalar(*this, Field(field, true), field, false, ToBool); }
bool ContentReader::GetBool(std::string_view field, bool fallback) {
  return Scalar(*this, Field(field, false), field, fallback, ToBool);
}
std::string ContentReader::GetString(std::string_view field) {
  return Scalar(*this, Field(field, true), field, std::string(), ToString);
}
std::string ContentReader::GetString(std::string_view field, std::string fallback) {
  return Scalar(*this, Field(field, false), field, std::move(fallback), ToString);
}
void ContentReader::GetTemplate(std::string_view field, const SceneObject*& target) {
  // Cleared first so that the asset holds nullptr, not a leftover, until the template check fills
  // it in.
  target = nullptr;
  std::string name = GetString(field);
  if (name.empty()) {
    // A missing field also arrives here as "", already reported by GetString; Has keeps it from
    // being reported again as an empty text.
    if (Has(field)) Fail(field, "expected the name of a template, found an empty text");
    return;
  }
  // The address of target is stored and written through later by TemplateLibrary::Check, so the
  // asset must not move or be destroyed before then.
  AddTemplateReference(std::move(name), field, &target);
}

std::string ContentReader::GetOptionalTemplateName(std::string_view field) {
  std::string name = GetString(field, "");
  // The asset keeps only the name, so there is no target to fill; the reference still lets the
  // check report an unknown template.
  if (!name.empty()) AddTemplateReference(name, field, nullptr);
  return name;
}

void ContentReader::AddTemplateReference(std::string name, std::string_view field, const SceneObject** target) {
  // Without a list in the context, template names are read but not collected for checking.
  if (context.templates) {
    context.templates->push_back(
        TemplateReference{std::move(name), context.file, context.asset, PathOf(field), target});
  }
}

Color ContentReader::GetColor(std::string_view field) { return Scalar(*this, Field(field, true), field, Color{}, ToColor); }
Color ContentReader::GetColor(std::string_view field, Color fallback) {
  return Scalar(*this, Field(field, false), field, fallback, ToColor);
}

int ContentReader::EnumField(std::string_view field, const std::vector<std::pair<std::string_view, int>>& names,
                             std::optional<int> fallback) {
  // The value returned after a problem: the fallback if given, else the first listed number, or 0
  // for an empty list. Having no fallback is also what makes the field required.
  const int harmless = fallback.value_or(names.empty() ? 0 : names.front().second);
  const Json* value = Field(field, !fallback.has_value());
  if (!value) return harmless;
  std::string allowed;
  std::vector<std::string> candidates;
  // One pass both searches and collects the names for the error message, which is used only if no
  // name matches. The match is exact, so "add" for "Add" is an error, but one with a suggestion.
  for (const auto& [name, number] : names) {
    if (value->is_string() && value->get_ref<const std::string&>() == name) return number;
    allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    candidates.emplace_back(name);
  }
  std::string problem = "expected one of " + allowed + ", " + Found(*value);
  if (value->is_string()) problem += SuggestName(value->get_ref<const std::string&>(), candidates);
  Fail(field, problem);
  return harmless;
}

// Finds an asset by name and reports an unusable value, an unknown name or an asset of the wrong
// kind under the given path. Here test alone decides whether an asset fits; type only supplies the
// wording of what was needed.
DataAsset* ContentReader::Resolve(const Json& value, const std::string& fieldPath, std::type_index type,
                                  TypeTest test) {
  const std::string needed = context.registry->TypeName(type);
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    Problem(fieldPath, "expected the name of " + needed + ", " + Found(value));
    return nullptr;
  }
  const auto& name = value.get_ref<const std::string&>();
  const auto found = context.assets->find(name);
  if (found == context.assets->end()) {
    std::vector<std::string> candidates;
    for (const auto& entry : *context.assets) {
      // Only assets that would pass the test are offered, so following the suggestion cannot lead
      // to a wrong-kind error.
      if (test(entry.second.asset)) candidates.push_back(entry.first);
    }
    Problem(fieldPath, "unknown asset \"" + name + "\"" + SuggestName(name, candidates));
    return nullptr;
  }
  if (!test(found->second.asset)) {
    Problem(fieldPath, "\"" + name + "\" is " + ContentRegistry::WithArticle(found->second.kind->name) + ", but this field needs " + needed);
    return nullptr;
  }
  return found->second.asset;
}

DataAsset* ContentReader::RefField(std::string_view field, bool required, std::type_index type, TypeTest test) {
  const Json* value = Field(field, required);
  // In an optional field null means "no asset" and is silent; in a required one it goes on to
  // Resolve and is reported.
  if (!value || (!required && value->is_null())) return nullptr;
  return Resolve(*value, PathOf(field), type, test);
}

std::vector<DataAsset*> ContentReader::RefListField(std::string_view field, bool required, std::type_index type,
                                                    TypeTest test) {
  std::vector<DataAsset*> assets;
  const Json* value = Field(field, required);
  if (!value) return assets;
  if (!value->is_array()) {
    Fail(field, "expected a list of names, " + Found(*value));
    return assets;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    // Entries that fail are reported and left out, so the result can be shorter than the written
    // list and later assets move up.
    if (DataAsset* asset = Resolve((*value)[i], PathOf(field) + "[" + std::to_string(i) + "]", type, test)) {
      assets.push_back(asset);
    }
  }
  return assets;
}

// A null fallback pointer makes the field required. The fallback stands in only for an absent
// field: a value that is not a list is reported and gives an empty list.
template <class T, class Convert>
std::vector<T> ContentReader::ListField(std::string_view field, const std::vector<T>* fallback, Convert convert) {
  const Json* value = Field(field, fallback == nullptr);
  if (!value) return fallback ? *fallback : std::vector<T>();
  std::vector<T> items;
  if (!value->is_array()) {
    Fail(field, "expected a list, " + Found(*value));
    return items;
  }
  items.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    T item{};
    if (auto problem = convert((*value)[i], item)) {
      Problem(PathOf(field) + "[" + std::to_string(i) + "]", *problem);
    }
    // An element that failed is still added with its default value, so the others keep their
    // written positions: [1, "x", 3] read as whole numbers gives 1, 0, 3.
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<std::int32_t> ContentReader::GetIntList(std::string_view field) {
  return ListField<std::int32_t>(field, nullptr, ToInt);
}
std::vector<std::int32_t> ContentReader::GetIntList(std::string_view field, std::vector<std::int32_t> fallback) {
  return ListField<std::int32_t>(field, &fallback, ToInt);
}
std::vector<float> ContentReader::GetFloatList(std::string_view field) { return ListField<float>(field, nullptr, ToFloat); }
std::vector<float> ContentReader::GetFloatList(std::string_view field, std::vector<float> fallback) {
  return ListField<float>(field, &fallback, ToFloat);
}
std::vector<double> ContentReader::GetDoubleList(std::string_view field) {
  return ListField<double>(field, nullptr, ToDouble);
}
std::vector<double> ContentReader::GetDoubleList(std::string_view field, std::vector<double> fallback) {
  return ListField<double>(field, &fallback, ToDouble);
}
std::vector<std::string> ContentReader::GetStringList(std::string_view field) {
  return ListField<std::string>(field, nullptr, ToString);
}
std::vector<std::string> ContentReader::GetStringList(std::string_view field, std::vector<std::string> fallback) {
  return ListField<std::string>(field, &fallback, ToString);
}

// Returns whether an object was there and was read, not whether its fields were valid; problems
// inside it appear only in the error list.
bool ContentReader::Record(std::string_view field, bool required, const std::function<void(ContentReader&)>& read) {
  const Json* value = Field(field, required);
  if (!value) return false;
  if (!value->is_object()) {
    Fail(field, "expected an object, " + Found(*value));
    return false;
  }
  ContentReader nested(context, *value, PathOf(field) + ".");
  read(nested);
  // Must follow read: before it, the nested reader knows no names and would report all its fields
  // as unknown.
  nested.ReportUnknownFields();
  return true;
}

bool ContentReader::GetRecord(std::string_view field, const std::function<void(ContentReader&)>& read) {
  return Record(field, true, read);
}
bool ContentReader::GetOptionalRecord(std::string_view field, const std::function<void(ContentReader&)>& read) {
  return Record(field, false, read);
}

void ContentReader::RecordList(std::string_view field, bool required,
                               const std::function<void(ContentReader&, std::size_t)>& read) {
  const Json* value = Field(field, required);
  if (!value) return;
  if (!value->is_array()) {
    Fail(field, "expected a list of objects, " + Found(*value));
    return;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    const std::string elementPath = PathOf(field) + "[" + std::to_string(i) + "]";
    if (!(*value)[i].is_object()) {
      Problem(elementPath, "expected an object, " + Found((*value)[i]));
      // A bad element is skipped but still counts, so read receives the written index. If element
      // 1 of three is not an object, read is called with 0 and 2.
      continue;
    }
    ContentReader nested(context, (*value)[i], elementPath + ".");
    read(nested, i);
    nested.ReportUnknownFields();
  }
}

void ContentReader::GetRecordList(std::string_view field, const std::function<void(ContentReader&, std::size_t)>& read) {
  RecordList(field, true, read);
}
void ContentReader::GetOptionalRecordList(std::string_view field,
                                          const std::function<void(ContentReader&, std::size_t)>& read) {
  RecordList(field, false, read);
}

void ContentReader::ReportUnknownFields() {
  if (!object.is_object()) return;
  // The names asked for so far serve as suggestions, so a misspelt optional field, which otherwise
  // falls back silently, is pointed at the right name.
  const std::vector<std::string> candidates(known.begin(), known.end());
  for (const auto& item : object.items()) {
    if (known.contains(item.key())) continue;
    Problem(PathOf(item.key()), "unknown field" + SuggestName(item.key(), candidates));
  }
}

}  // namespace redoubt
