/*
 * Loads a JSON layout whose keys are paths of interface object names, and gives objects in a scene
 * tree the boxes and label styles of the entries that fit them. Load goes over the text twice,
 * first with LayoutSyntaxCheck for syntax, depth and repeated keys, then field by field through
 * EntryReader, and keeps either all entries or none. The entries are indexed by the last name of
 * their path, longest path first, so Match returns the most specific one. ApplyScreenLayout and
 * UnmatchedLayoutKeys walk the tree down from its root and work on what Load kept.
 */
#include "ui/ScreenLayout.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/content/ContentStore.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

using Json = nlohmann::ordered_json;

// Problems of one entry, each naming the file, the key and the field.
class EntryReader {
 public:
  EntryReader(std::string_view file, const std::string& key, std::vector<std::string>& errors)
      : file(file), key(key), errors(errors) {}

  void Fail(const std::string& field, const std::string& problem) {
    errors.push_back(std::string(file) + ", key \"" + key + "\", field \"" + field + "\": " + problem);
  }

  // Leaves out untouched on failure, so the caller's default stays. 1e39 is finite as a double but
  // above FLT_MAX, and is refused here before the narrowing to float.
  bool Number(const std::string& field, const Json& value, float& out) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Fail(field, "expected a number, found " + Describe(value));
      return false;
    }
    if (std::fabs(value.get<double>()) > FLT_MAX) {
      Fail(field, "expected a number in the float range (up to about 3.4e38 either way), found " + Describe(value));
      return false;
    }
    out = value.get<float>();
    return true;
  }

  // A length: a number not below 0.
  void Size(const std::string& field, const Json& value, float& out) {
    float size = 0.0f;
    if (!Number(field, value, size)) return;
    if (size < 0.0f) return Fail(field, "must not be below 0");
    out = size;
  }

  void Flag(const std::string& field, const Json& value, bool& out) {
    if (!value.is_boolean()) return Fail(field, "expected true or false, found " + Describe(value));
    out = value.get<bool>();
  }

  void Pair(const std::string& field, const Json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      return Fail(field, "expected two numbers [x, y], found " + Describe(value));
    }
    Number(field, value[0], out.x);
    Number(field, value[1], out.y);
  }

  void Colour(const std::string& field, const Json& value, Color& out) {
    if (value.is_string()) {
      if (!RichText::ParseColor(value.get<std::string>(), out)) {
        Fail(field, "\"" + value.get<std::string>() + "\" is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a name)");
      }
      return;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
        std::all_of(value.begin(), value.end(), [](const Json& c) { return c.is_number(); })) {
      // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour. The channels are gathered here
      // first, and out changes only when they have all passed.
      float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!Number(field, value[i], channel[i])) return;
        if (channel[i] < 0.0f || channel[i] > 1.0f) return Fail(field, "colour channels go from 0 to 1");
      }
      out = {channel[0], channel[1], channel[2], channel[3]};
      return;
    }
    Fail(field, "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\", found " + Describe(value));
  }

  template <class E, std::size_t N>
  void Choice(const std::string& field, const Json& value, const std::pair<const char*, E> (&choices)[N], E& out) {
    std::string names;
    for (const auto& [name, choice] : choices) {
      if (value.is_string() && value.get<std::string>() == name) {
        out = choice;
        return;
      }
      names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    Fail(field, "expected one of " + names + ", found " + Describe(value));
  }

  static std::string Describe(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
  }

 private:
  std::string_view file;
  const std::string& key;
  std::vector<std::string>& errors;
};

// A first pass over the text that builds nothing: it refuses absurd nesting before the document
// is built (a deep one would exhaust the stack), names the entry and field of a number no double
// can hold, and notices a key written twice (the document would keep only the last).
class LayoutSyntaxCheck {
 public:
  explicit LayoutSyntaxCheck(const std::string& file) : file(file) {}

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(Json::number_integer_t) { return Value(); }
  bool number_unsigned(Json::number_unsigned_t) { return Value(); }
  bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
  bool string(Json::string_t&) { return Value(); }
  bool binary(Json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // With one frame open the key belongs to the outermost object, so it names an entry; deeper keys
  // are not compared. A duplicate does not stop the parse, so Load can report it along with other
  // problems.
  bool key(Json::string_t& name) {
    if (frames.size() == 1 && !keys.insert(name).second) duplicates.push_back(name);
    frames.back().key = name;
    return true;
  }

  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) {
    // 406: a number the parser read but no double holds.
    if (error.id == 406) {
      // The refused number was never announced as a value, so it is counted here; in [1, 1e999]
      // Where would otherwise name index 0 instead of 1.
      Value();
      problem = Where() + ": the number " + token.substr(0, 40) + " is beyond the range of a number";
    } else {
      problem = file + ": not valid JSON: " + error.what();
    }
    return false;
  }

  std::string problem;
  std::vector<std::string> duplicates;

 private:
  struct Frame {
    bool object = false;
    std::size_t count = 0;  // elements begun so far (lists)
    std::string key;        // the current key (objects)
  };

  // Only lists count their elements; in an object the current key already tells the place. A value
  // outside any container has no frame to update.
  bool Value() {
    if (!frames.empty() && !frames.back().object) ++frames.back().count;
    return true;
  }
  bool Open(bool object) {
    // The container is itself an element of its parent, so it is counted before its own frame goes
    // on; the depth message then points at it.
    Value();
    if (frames.size() >= static_cast<std::size_t>(ContentStore::kMaxDepth)) {
      problem = Where() + ": nested deeper than " + std::to_string(ContentStore::kMaxDepth) + " levels";
      return false;
    }
    frames.push_back(Frame{object, 0, {}});
    return true;
  }
  bool Close() {
    frames.pop_back();
    return true;
  }

  // The file, the entry's key and the field inside it ("label.size", "offsetMin[1]"), for the
  // value begun last.
  std::string Where() const {
    if (frames.empty() || !frames[0].object || frames[0].key.empty()) return file;
    std::string field;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      if (!frames[i].object) {
        // count is how many elements have begun, so the index is one less. For the second number
        // of offsetMin, the entry's frame has the key offsetMin and the list's frame has count 2,
        // giving offsetMin[1].
        field += "[" + std::to_string(frames[i].count - 1) + "]";
      } else if (!frames[i].key.empty()) {
        if (!field.empty()) field.push_back('.');
        field += frames[i].key;
      }
    }
    if (field.size() > 60) field = field.substr(0, 57) + "...";
    std::string where = file + ", key \"" + frames[0].key + "\"";
    if (!field.empty()) where += ", field \"" + field + "\"";
    return where;
  }

  const std::string& file;
  std::vector<Frame> frames;
  std::set<std::string> keys;
};

constexpr std::pair<const char*, WidgetLook> kLooks[] = {
    {"Automatic", WidgetLook::Automatic}, {"Tab", WidgetLook::Tab}, {"Plain", WidgetLook::Plain}};
constexpr std::pair<const char*, TextAlignment> kAlignments[] = {{"Left", TextAlignment::Left},
                                                                 {"Center", TextAlignment::Center},
                                                                 {"Right", TextAlignment::Right},
                                                                 {"Justified", TextAlignment::Justified}};

// A bad field is reported and the loop goes on, so one load lists the problems of the whole label.
// A field that is not written stays unset, and ApplyUnder then leaves that property of the Text
// alone.
void ReadLabel(EntryReader& reader, const Json& value, LabelLook& label) {
  if (!value.is_object()) return reader.Fail("label", "expected an object with size, color or alignment");
  for (const auto& [name, field] : value.items()) {
    const std::string where = "label." + name;
    if (name == "size") {
      float size = 0.0f;
      if (!reader.Number(where, field, size)) continue;
      if (size <= 0.0f) {
        reader.Fail(where, "a label's size must be above 0");
        continue;
      }
      label.size = size;
    } else if (name == "color") {
      Color color;
      reader.Colour(where, field, color);
      label.color = color;
    } else if (name == "alignment") {
      TextAlignment alignment = TextAlignment::Left;
      reader.Choice(where, field, kAlignments, alignment);
      label.alignment = alignment;
    } else {
      reader.Fail(where, "unknown field (a label has size, color and alignment)");
    }
  }
}

void ReadEntry(EntryReader& reader, const Json& value, ScreenLayoutEntry& entry) {
  BoxLook& box = entry.box;
  // Maps a field name to the reader for its type and the member it fills. The lambdas hold
  // references to this call's reader, box and entry, so the table is built anew per entry and must
  // not outlive the call. A new BoxLook field needs a line here to be readable and one in CopyTo
  // to take effect.
  const std::map<std::string, std::function<void(const std::string&, const Json&)>, std::less<>> fields = {
      {"anchorMin", [&](const std::string& f, const Json& v) { reader.Pair(f, v, box.anchorMin); }},
      {"anchorMax", [&](const std::string& f, const Json& v) { reader.Pair(f, v, box.anchorMax); }},
      {"offsetMin", [&](const std::string& f, const Json& v) { reader.Pair(f, v, box.offsetMin); }},
      {"offsetMax", [&](const std::string& f, const Json& v) { reader.Pair(f, v, box.offsetMax); }},
      {"preferredSize", [&](const std::string& f, const Json& v) { reader.Size(f, v, box.preferredSize); }},
      {"padding", [&](const std::string& f, const Json& v) { reader.Size(f, v, box.padding); }},
      {"cornerRadius", [&](const std::string& f, const Json& v) { reader.Size(f, v, box.cornerRadius); }},
      {"outlineWidth", [&](const std::string& f, const Json& v) { reader.Size(f, v, box.outlineWidth); }},
      {"fitContent", [&](const std::string& f, const Json& v) { reader.Flag(f, v, box.fitContent); }},
      {"clipChildren", [&](const std::string& f, const Json& v) { reader.Flag(f, v, box.clipChildren); }},
      {"blocksPointer", [&](const std::string& f, const Json& v) { reader.Flag(f, v, box.blocksPointer); }},
      {"background", [&](const std::string& f, const Json& v) { reader.Colour(f, v, box.background); }},
      {"outline", [&](const std::string& f, const Json& v) { reader.Colour(f, v, box.outline); }},
      {"look", [&](const std::string& f, const Json& v) { reader.Choice(f, v, kLooks, box.look); }},
      {"label",
       [&](const std::string&, const Json& v) {
         entry.label.emplace();
         ReadLabel(reader, v, *entry.label);
       }},
  };
  for (const auto& [name, field] : value.items()) {
    const auto found = fields.find(name);
    if (found == fields.end()) {
      reader.Fail(name, "unknown field");
      continue;
    }
    found->second(name, field);
  }
}

// Shop/Row gives Shop and Row. Empty names are kept rather than skipped: A//B gives A, an empty
// name and B, and a closing slash ends in an empty name, which lets Load refuse such keys.
std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = key.find('/', start);
    names.push_back(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return names;
}

// Compares the path from its last name upwards against the object and its parents. Row/Label fits
// a Label directly under a Row at any depth, but not one with another object between them.
bool FitsAt(const ScreenLayoutEntry& entry, const SceneObject& object, const SceneObject& root) {
  const SceneObject* at = &object;
  for (auto name = entry.path.rbegin(); name != entry.path.rend(); ++name) {
    // Reaching the root with names left means the path is longer than the object's ancestry; the
    // root's own name is not part of a path.
    if (at == nullptr || at == &root) return false;
    if (ScreenLayout::BaseName(at->Name()) != *name) return false;
    at = at->Parent();
  }
  return true;
}

void ApplyUnder(SceneObject& parent, const SceneObject& root, const ScreenLayout& layout) {
  for (SceneObject* child : parent.Children()) {
    // An object that already has a RectTransform keeps it, and neither its box nor its label is
    // touched, so applying a layout again reaches only objects still without one. Its children are
    // visited below all the same.
    if (child->GetComponent<RectTransform>() == nullptr) {
      auto& box = child->AddComponent<RectTransform>();
      if (const ScreenLayoutEntry* entry = layout.Match(*child, root)) {
        entry->box.CopyTo(box);
        if (Text* text = child->GetComponent<Text>(); text != nullptr && entry->label) {
          if (entry->label->size) text->SetFontSize(*entry->label->size);
          if (entry->label->color) text->SetColor(*entry->label->color);
          if (entry->label->alignment) text->SetAlignment(*entry->label->alignment);
        }
      }
    }
    ApplyUnder(*child, root, layout);
  }
}

void CollectFits(const SceneObject& parent, const SceneObject& root, const ScreenLayout& layout,
                 std::vector<bool>& fits) {
  for (const SceneObject* child : parent.Children()) {
    for (std::size_t i = 0; i < layout.Entries().size(); ++i) {
      // Entries are tested directly rather than through Match, which stops at the longest fit:
      // with the keys Row/Label and Label, a Label under a Row counts for both. An entry already
      // marked is not tested again.
      if (!fits[i] && ScreenLayout::KeyFits(layout.Entries()[i], *child, root)) fits[i] = true;
    }
    CollectFits(*child, root, layout, fits);
  }
}

}  // namespace

void BoxLook::CopyTo(RectTransform& box) const {
  box.anchorMin = anchorMin;
  box.anchorMax = anchorMax;
  box.offsetMin = offsetMin;
  box.offsetMax = offsetMax;
  box.preferredSize = preferredSize;
  box.fitContent = fitContent;
  box.padding = padding;
  box.background = background;
  box.cornerRadius = cornerRadius;
  box.outline = outline;
  box.outlineWidth = outlineWidth;
  box.look = look;
  box.clipChildren = clipChildren;
  box.blocksPointer = blocksPointer;
}

// Strips a trailing number in brackets, so Row (12) becomes Row and numbered copies share one
// entry. Row (a), Row () and Row(1) are returned whole. The result is a view into name and lives
// no longer than its characters.
std::string_view ScreenLayout::BaseName(std::string_view name) {
  if (name.size() < 4 || name.back() != ')') return name;
  const std::size_t open = name.rfind(" (");
  // At least one digit must fit between the brackets. In Row (1), of length 7, open is 3 and 6 is
  // not above 6, so it passes; in Row (), of length 6, 6 is above 5.
  if (open == std::string_view::npos || open + 3 > name.size() - 1) return name;
  const std::string_view digits = name.substr(open + 2, name.size() - open - 3);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return name;
  }
  return name.substr(0, open);
}

ContentLoadResult ScreenLayout::Load(std::string_view fileName, std::string_view json) {
  // Emptied first, so a load that fails leaves no entries from an earlier one. Pointers that Match
  // returned before become invalid.
  entries.clear();
  byLastName.clear();
  ContentLoadResult result;
  const std::string file(fileName);
  LayoutSyntaxCheck check(file);
  if (!Json::sax_parse(json, &check) || !check.problem.empty()) {
    result.errors.push_back(check.problem.empty() ? file + ": not valid JSON" : check.problem);
    return result;
  }
  const std::vector<std::string>& duplicates = check.duplicates;
  // Built only after the check has bounded the nesting, with exceptions off. The ordered document
  // keeps the order of the file, so entries and their errors follow it.
  const Json document = Json::parse(json, nullptr, false);
  if (!document.is_object()) {
    result.errors.push_back(file + ": expected an object of entries keyed by interface object paths");
    return result;
  }
  for (const std::string& key : duplicates) {
    result.errors.push_back(file + ", key \"" + key + "\": written twice (the later one would silently win)");
  }
  for (const auto& [key, value] : document.items()) {
    EntryReader reader(file, key, result.errors);
    ScreenLayoutEntry entry;
    entry.key = key;
    entry.path = SplitKey(key);
    if (std::any_of(entry.path.begin(), entry.path.end(), [](const std::string& name) { return name.empty(); })) {
      result.errors.push_back(file + ", key \"" + key + "\": a path of object names with no empty name between '/'");
      continue;
    }
    if (!value.is_object()) {
      result.errors.push_back(file + ", key \"" + key + "\": expected an object of fields, found " +
                              EntryReader::Describe(value));
      continue;
    }
    ReadEntry(reader, value, entry);
    entries.push_back(std::move(entry));
  }
  // One error anywhere drops the whole layout. byLastName is still empty at this point; it is
  // filled only below, once entries no longer changes and its indices stay good.
  if (!result.Ok()) {
    entries.clear();
    return result;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) byLastName[entries[i].path.back()].push_back(i);
  // Longest path first: for Label the order is Shop/Row/Label, Row/Label, Label, so the first fit
  // in Match is the most specific.
  for (auto& [name, indices] : byLastName) {
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].path.size() > entries[b].path.size(); });
  }
  return result;
}

ContentLoadResult ScreenLayout::LoadFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    entries.clear();
    byLastName.clear();
    return {{path + ": the file cannot be read"}};
  }
  std::stringstream text;
  text << stream.rdbuf();
  return Load(path, text.str());
}

bool ScreenLayout::KeyFits(const ScreenLayoutEntry& entry, const SceneObject& object, const SceneObject& root) {
  return FitsAt(entry, object, root);
}

// Returns a pointer into entries, good until the next Load, or nullptr if nothing fits. The
// object's numbered suffix is dropped before the lookup, so Row (2) searches the entries ending in
// Row.
const ScreenLayoutEntry* ScreenLayout::Match(const SceneObject& object, const SceneObject& root) const {
  if (&object == &root) return nullptr;
  const auto found = byLastName.find(std::string(BaseName(object.Name())));
  if (found == byLastName.end()) return nullptr;
  for (const std::size_t index : found->second) {
    if (FitsAt(entries[index], object, root)) return &entries[index];
  }
  return nullptr;
}

void ApplyScreenLayout(SceneObject& uiRoot, const ScreenLayout& layout) { ApplyUnder(uiRoot, uiRoot, layout); }

// An entry that a longer one overrides everywhere still counts as matched. The keys come back in
// the order of the file, and an empty layout gives an empty list.
std::vector<std::string> UnmatchedLayoutKeys(const ScreenLayout& layout, const SceneObject& root) {
  std::vector<bool> fits(layout.Entries().size(), false);
  CollectFits(root, root, layout, fits);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < fits.size(); ++i) {
    if (!fits[i]) keys.push_back(layout.Entries()[i].key);
  }
  return keys;
}

}  // namespace redoubt
