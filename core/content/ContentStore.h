#pragma once
// Reads a content set (every asset of every content file), owns its assets for the whole run and
// finds them by name. Loading is all or nothing: any problem leaves the store as it was and the
// result names it; nothing is thrown.
//
// A content file is a JSON list of assets, each an object with its "kind", its "name" (unique
// across the whole set: the name is the asset's identity) and its fields. References are names,
// resolved once every file has been read, so files may refer to each other in any order.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ContentKind.h"
#include "core/content/ContentLoadResult.h"
#include "core/content/ContentRegistry.h"

namespace redoubt {

class ContentStore {
 public:
  // Deeper nesting is refused before any value is built (a JSON value is copied and destroyed
  // recursively, so absurd nesting could otherwise exhaust the stack).
  static constexpr int kMaxDepth = 64;

  struct Source {
    std::string fileName;  // as messages name it
    std::string text;
  };

  // registry must outlive the store.
  explicit ContentStore(const ContentRegistry& registry);
  ~ContentStore();
  ContentStore(const ContentStore&) = delete;
  ContentStore& operator=(const ContentStore&) = delete;

  // Every *.json file directly in folder, in name order. Each of requiredFiles (names inside
  // the folder) must be among them: a set missing one would otherwise fail later, at a
  // reference into it, with a message that points at the wrong file.
  ContentLoadResult LoadFolder(const std::filesystem::path& folder, const std::vector<std::string>& requiredFiles = {});
  ContentLoadResult LoadFiles(const std::vector<std::filesystem::path>& files);
  ContentLoadResult LoadSources(const std::vector<Source>& sources);
  ContentLoadResult LoadText(std::string fileName, std::string text);

  // A successful load replaces what the store held (pointers to the old assets dangle then), so
  // the game loads once at start-up.

  DataAsset* FindAsset(std::string_view name) const;
  // The asset of kind T with this name, or nullptr.
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindAsset(name));
  }
  // The same, but a missing asset or one of another kind is added to result's problems.
  template <class T>
  T* Require(std::string_view name, ContentLoadResult& result) const {
    T* asset = Find<T>(name);
    if (!asset) result.errors.push_back(MissingMessage(name, typeid(T)));
    return asset;
  }
  // Every asset of kind T, in the order the files hold them.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (const auto& asset : assets) {
      if (auto* typed = dynamic_cast<T*>(asset.get())) found.push_back(typed);
    }
    return found;
  }
  // The kind name and file of a loaded asset, or nullptr.
  const ContentEntry* Entry(std::string_view name) const;
  // Every named template the content refers to, in the order the files hold them.
  const std::vector<TemplateReference>& TemplateReferences() const { return templateReferences; }
  std::size_t Count() const { return assets.size(); }

 private:
  std::string MissingMessage(std::string_view name, std::type_index type) const;

  const ContentRegistry& registry;
  std::vector<std::unique_ptr<DataAsset>> assets;  // in load order
  std::map<std::string, ContentEntry, std::less<>> entries;
  std::vector<TemplateReference> templateReferences;
};

}  // namespace redoubt
