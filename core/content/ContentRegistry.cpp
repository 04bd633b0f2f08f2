/*
 * Holds the registered kinds in a map sorted by name, where a load looks up the functions that
 * build and read an asset, and puts C++ types into words for messages. Registration has to come
 * first, since a name not yet added is simply not found.
 */
#include "core/content/ContentRegistry.h"

#include "platform/Log.h"

namespace redoubt {

bool ContentRegistry::Add(ContentKind kind) {
  if (kind.name.empty() || kinds.contains(kind.name)) {
    Log::Error("Content kind \"" + kind.name + "\" is registered twice or has no name; the second is ignored.");
    return false;
  }
  // The name is copied out first because kind is moved from in the same call that needs the key.
  const std::string name = kind.name;
  kinds.emplace(name, std::make_unique<ContentKind>(std::move(kind)));
  return true;
}

const ContentKind* ContentRegistry::Find(std::string_view kindName) const {
  const auto found = kinds.find(kindName);
  return found == kinds.end() ? nullptr : found->second.get();
}

std::string ContentRegistry::TypeName(std::type_index type) const {
  // A description wins over a kind name.
  if (const auto found = descriptions.find(type); found != descriptions.end()) return found->second;
  for (const auto& [name, kind] : kinds) {
    if (kind->type == type) return WithArticle(name);
  }
  return "the kind this field needs";
}

std::string ContentRegistry::WithArticle(std::string_view kindName) {
  const bool vowel = !kindName.empty() && std::string_view("AEIOUaeiou").find(kindName.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(kindName);
}

std::vector<std::string> ContentRegistry::KindNames() const {
  std::vector<std::string> names;
  for (const auto& entry : kinds) names.push_back(entry.first);
  return names;
}

}  // namespace redoubt
