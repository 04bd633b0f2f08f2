/*
 * Turns JSON text into a set of linked assets in three phases: create every asset, read the fields
 * of each, then run the loaded step of the kinds that have one. LoadFolder gathers paths for
 * LoadFiles, which reads them into sources for LoadSources; LoadText goes there directly. The new
 * set is built in local variables and moved into the members at the very end, so an early return
 * leaves the old content in place. Errors gather within a phase and stop the load when it ends, so
 * one attempt can report several problems.
 */
#include "core/content/ContentStore.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/content/ContentReader.h"

namespace redoubt {
namespace {

using Json = nlohmann::json;

// A first pass over the text that builds nothing: it refuses absurd nesting before the document
// is built, and notices a field written twice in one object (the document would keep only the
// last, silently dropping a tuning value).
class SyntaxCheck {
 public:
  // Remembers where a repeated field was met, as the asset's zero-based place in the file's list
  // and the path inside that asset. The asset's name may not have been parsed yet at that moment,
  // so the label is worked out later from the built document.
  struct Duplicate {
    std::size_t assetIndex = 0;
    std::string field;
  };

  // The parser calls these handlers by name and stops as soon as one returns false. Single values
  // matter here only as list elements to count.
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

  bool key(Json::string_t& name) {
    Frame& frame = frames.back();
    // The insert stands first so that every key is recorded, even once a duplicate is known; only
    // the first duplicate is kept. The last two tests make sure the key lies inside an element of
    // a top-level list, as there is no asset index otherwise. That element was counted when it
    // opened, so its index is count - 1.
    if (!frame.keys.insert(name).second && !duplicate && frames.size() >= 2 && !frames.front().object) {
      duplicate = Duplicate{frames.front().count - 1, FieldPath(name)};
    }
    // Kept so that a duplicate found deeper down can name this field in its path.
    frame.key = name;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const Json::exception& error) {
    // "[json.exception.parse_error.101] parse error at line 3, column 9: ..." without the tag.
    std::string text = error.what();
    if (const auto end = text.find("] "); text.starts_with("[") && end != std::string::npos) text.erase(0, end + 2);
    problem = text;
    return false;
  }

  std::string problem;
  std::optional<Duplicate> duplicate;

 private:
  struct Frame {
    bool object = false;
    std::size_t count = 0;  // elements begun so far (lists)
    std::string key;        // the current key (objects)
    std::set<std::string> keys;
  };

  // Counts an element of the enclosing list. Values of object fields are not counted, because a
  // path names those by key.
  bool Value() {
    if (!frames.empty() && !frames.back().object) ++frames.back().count;
    return true;
  }
  bool Open(bool object) {
    // The new object or list is itself an element of its parent, so it is counted before its own
    // frame goes on the stack.
    Value();
    // With 64 frames open the next one is refused, so level 64 still loads and level 65 does not.
    // Returning false ends the parse without a call to parse_error, which is why problem is set
    // here.
    if (frames.size() >= static_cast<std::size_t>(ContentStore::kMaxDepth)) {
      problem = "nested deeper than " + std::to_string(ContentStore::kMaxDepth) + " levels";
      return false;
    }
    frames.push_back(Frame{object, 0, {}, {}});
    return true;
  }
  bool Close() {
    frames.pop_back();
    return true;
  }
  // The path of name inside the asset being read ("stages[2].modifier").
  std::string FieldPath(const std::string& name) const {
    std::string path;
    // Frame 0 is the file's own list and the last frame is the object holding name, so both are
    // left out. For a repeated "modifier" in the third record of "stages", frame 1 gives "stages",
    // frame 2 has count 3 and gives "[2]", and the result is "stages[2].modifier".
    for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
      if (frames[i].object) {
        if (!path.empty()) path.push_back('.');
        path.append(frames[i].key);
      } else {
        path.push_back('[');
        path.append(std::to_string(frames[i].count - 1));
        path.push_back(']');
      }
    }
    if (!path.empty()) path.push_back('.');
    path.append(name);
    return path;
  }

  std::vector<Frame> frames;
};

// One asset found in the first phase, waiting for its fields to be read.
struct Pending {
  // Both pointers refer to containers local to LoadSources: object points into a parsed document
  // and entry into the map of new entries. Neither may be used after the load returns.
  const Json* object = nullptr;
  const ContentEntry* entry = nullptr;
  std::string label;
};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

ContentStore::ContentStore(const ContentRegistry& registry) : registry(registry) {}
ContentStore::~ContentStore() = default;

DataAsset* ContentStore::FindAsset(std::string_view name) const {
  const auto found = entries.find(name);
  return found == entries.end() ? nullptr : found->second.asset;
}

const ContentEntry* ContentStore::Entry(std::string_view name) const {
  const auto found = entries.find(name);
  return found == entries.end() ? nullptr : &found->second;
}

// Tells apart the two ways a lookup by kind can fail: the name exists but belongs to another kind,
// as in "moneyAmount" is a DoubleVariable, but the game needs an IntVariable, or no asset has the
// name at all.
std::string ContentStore::MissingMessage(std::string_view name, std::type_index type) const {
  const std::string needed = registry.TypeName(type);
  if (const ContentEntry* entry = Entry(name)) {
    return "content: " + Quote(std::string(name)) + " is " + ContentRegistry::WithArticle(entry->kind->name) + ", but the game needs " + needed;
  }
  return "content: the game needs " + needed + " " + Quote(std::string(name)) + ", and no content file defines it";
}

ContentLoadResult ContentStore::LoadText(std::string fileName, std::string text) {
  return LoadSources({Source{std::move(fileName), std::move(text)}});
}

ContentLoadResult ContentStore::LoadFolder(const std::filesystem::path& folder,
                                           const std::vector<std::string>& requiredFiles) {
  ContentLoadResult result;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    result.errors.push_back(folder.generic_string() + ": content folder not found");
    return result;
  }
  // Every entry named *.json, whatever it is: a folder or a device with a content file's name
  // is reported as such, not skipped (skipping it would report its assets as unknown instead).
  std::vector<std::filesystem::path> files;
  // Both the constructor and increment report through error instead of throwing. The check after
  // the loop refuses a listing that broke off halfway, which would otherwise load as a smaller
  // set.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (error) {
    result.errors.push_back(folder.generic_string() + ": content folder cannot be read (" + error.message() + ")");
    return result;
  }
  // Tested before the required files are added, so a folder without content gives one message and
  // not one for each required name.
  if (files.empty()) {
    result.errors.push_back(folder.generic_string() + ": no .json content files in the folder");
    return result;
  }
  for (const std::string& required : requiredFiles) {
    const std::filesystem::path path = folder / required;
    // A required file missing from the listing is added all the same, so that LoadFiles reports it
    // by its path. One already listed is not added twice, which would make all its assets
    // duplicates.
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
  }
  // Directory order is unspecified. Sorting keeps the load order, and with it the order of All()
  // and of the messages, the same on every machine.
  std::sort(files.begin(), files.end());
  return LoadFiles(files);
}

ContentLoadResult ContentStore::LoadFiles(const std::vector<std::filesystem::path>& files) {
  ContentLoadResult result;
  std::vector<Source> sources;
  for (const auto& file : files) {
    const std::string name = file.generic_string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Tested before error, because a missing file can set the error code as well and would then
    // get the vaguer message.
    if (status.type() == std::filesystem::file_type::not_found) {
      result.errors.push_back(name + ": content file not found");
      continue;
    }
    if (status.type() == std::filesystem::file_type::directory) {
      result.errors.push_back(name + ": is a folder, not a content file");
      continue;
    }
    if (error) {
      result.errors.push_back(name + ": content file cannot be read (" + error.message() + ")");
      continue;
    }
    // Opening a pipe or a device could block or never reach an end, so only regular files get as
    // far as the stream.
    if (status.type() != std::filesystem::file_type::regular) {
      result.errors.push_back(name + ": is not a plain file, so it cannot be a content file");
      continue;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
      result.errors.push_back(name + ": content file cannot be read (" + std::generic_category().message(errno) + ")");
      continue;
    }
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
      result.errors.push_back(name + ": content file cannot be read to its end");
      continue;
    }
    // A file left empty (a failed copy, a truncated edit) says so rather than failing to parse.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
      result.errors.push_back(name + ": the content file is empty; it needs a list of assets [ {\"kind\": ..., \"name\": ...}, ... ]");
      continue;
    }
    sources.push_back(Source{name, std::move(text)});
  }
  // Every file has been tried by now, so all the unreadable ones are reported together. Going on
  // without them would add misleading errors about references to their assets.
  if (!result.Ok()) return result;
  return LoadSources(sources);
}

ContentLoadResult ContentStore::LoadSources(const std::vector<Source>& sources) {
  ContentLoadResult result;
  auto& errors = result.errors;

  // Phase one: parse every file and create every asset, so that any name can be referred to.
  std::vector<Json> documents(sources.size());
  // Owns the new assets; the entries and the pending items hold plain pointers to them. On an
  // early return the new assets are destroyed with this vector.
  std::vector<std::unique_ptr<DataAsset>> newAssets;
  std::map<std::string, ContentEntry, std::less<>> newEntries;
  std::vector<Pending> pending;
  for (std::size_t f = 0; f < sources.size(); ++f) {
    const std::string& file = sources[f].fileName;
    SyntaxCheck check;
    // A file that fails is skipped while the rest are still parsed, so one load names the syntax
    // problems of several files.
    if (!Json::sax_parse(sources[f].text, &check) || !check.problem.empty()) {
      errors.push_back(file + ": " + (check.problem.empty() ? "not valid JSON" : check.problem));
      continue;
    }
    // The null callback and false ask for a parse that does not throw. The text has already passed
    // the nesting check, so building the document recurses no deeper than kMaxDepth.
    documents[f] = Json::parse(sources[f].text, nullptr, false);
    const Json& document = documents[f];
    if (!document.is_array()) {
      errors.push_back(file + ": a content file holds a list of assets [ {\"kind\": ..., \"name\": ...}, ... ]");
      continue;
    }
    for (std::size_t i = 0; i < document.size(); ++i) {
      const Json& item = document[i];
      const std::string position = "asset #" + std::to_string(i + 1);
      if (!item.is_object()) {
        errors.push_back(file + ", " + position + ": expected an object with \"kind\" and \"name\"");
        continue;
      }
      const auto name = item.find("name");
      const bool named = name != item.end() && name->is_string() && !name->get_ref<const std::string&>().empty();
      // Messages use the name when there is a usable one and otherwise the place counted from 1,
      // so index 2 becomes "asset #3".
      const std::string label = named ? "asset " + Quote(name->get<std::string>()) : position;
      const auto kindField = item.find("kind");
      if (kindField == item.end() || !kindField->is_string()) {
        errors.push_back(file + ", " + label + ", field \"kind\": " +
                         (kindField == item.end() ? "missing required field" : "expected the name of a kind"));
        continue;
      }
      const std::string& kindName = kindField->get_ref<const std::string&>();
      const ContentKind* kind = registry.Find(kindName);
      if (!kind) {
        errors.push_back(file + ", " + label + ", field \"kind\": unknown kind " + Quote(kindName) +
                         SuggestName(kindName, registry.KindNames()));
        continue;
      }
      if (!named) {
        errors.push_back(file + ", " + label + " (" + kind->name + "), field \"name\": " +
                         (name == item.end() ? "missing required field" : "expected a name that is not empty"));
        continue;
      }
      const std::string& assetName = name->get_ref<const std::string&>();
      // newEntries spans all the files, so a name is also refused when the other asset is in an
      // earlier file. The first asset keeps the name.
      if (const auto existing = newEntries.find(assetName); existing != newEntries.end()) {
        errors.push_back(file + ", " + label + " (" + kind->name + "), field \"name\": duplicate name, already used by the " +
                         existing->second.kind->name + " in " + existing->second.file);
        continue;
      }
      auto asset = kind->create();
      asset->SetName(assetName);
      const auto placed = newEntries.emplace(assetName, ContentEntry{asset.get(), kind, file}).first;
      // These addresses stay valid while more assets are added: a std::map never moves its nodes,
      // and documents got its full size up front.
      pending.push_back(Pending{&item, &placed->second, label + " (" + kind->name + ")"});
      // Moving the unique_ptr hands over ownership but leaves the asset at the same address, so
      // the pointer stored in the entry still holds.
      newAssets.push_back(std::move(asset));
    }
    if (check.duplicate && check.duplicate->assetIndex < document.size()) {
      const Json& item = document[check.duplicate->assetIndex];
      std::string label = "asset #" + std::to_string(check.duplicate->assetIndex + 1);
      // item is const, so [] cannot create a missing key; contains has to be tested before it.
      if (item.is_object() && item.contains("name") && item["name"].is_string()) {
        label = "asset " + Quote(item["name"].get<std::string>());
      }
      errors.push_back(file + ", " + label + ", field " + Quote(check.duplicate->field) + ": written twice");
    }
  }
  // Phase two needs the complete set of names. With a failed asset left out, each reference to it
  // would be reported as a further problem.
  if (!errors.empty()) return result;

  // Phase two: read every asset's fields; references resolve against the whole set.
  std::vector<TemplateReference> newTemplateReferences;
  for (const Pending& item : pending) {
    // The reader keeps a reference to context, so context is declared first and outlives it.
    // Problems go straight into this result's errors.
    ContentReader::Context context{item.entry->file, item.label, &newEntries, &registry, &errors,
                                   &newTemplateReferences};
    ContentReader reader(context, *item.object);
    reader.MarkKnown("kind");
    reader.MarkKnown("name");
    // References may lead to assets whose own fields are still unread, so a read function can
    // store such a pointer but not rely on the values behind it. For a kind without a read
    // function, any field besides "kind" and "name" is reported as unknown.
    if (item.entry->kind->read) item.entry->kind->read(*item.entry->asset, reader);
    reader.ReportUnknownFields();
  }
  if (!errors.empty()) return result;

  // Phase three: the whole set is read (shared values start the run from their authored value).
  for (const Pending& item : pending) {
    // By now all fields and references are in place, so a loaded function may follow them. It has
    // no reader to report problems to, and nothing after this point refuses the set.
    if (item.entry->kind->loaded) item.entry->kind->loaded(*item.entry->asset);
  }
  // Replacing assets destroys the old ones. The three members belong together and are swapped with
  // no return in between, or entries would point to destroyed assets.
  assets = std::move(newAssets);
  entries = std::move(newEntries);
  templateReferences = std::move(newTemplateReferences);
  return result;
}

}  // namespace redoubt
