#pragma once
// The kinds of asset the content files may hold. Each module registers its own kinds once at
// start-up (RegisterCoreContentKinds and its siblings), then a ContentStore reads a content set:
//
//   registry.Register<CurrencyData>("CurrencyData", [](CurrencyData& c, ContentReader& r) {
//     c.value = r.GetRef<DoubleVariable>("value");
//   });
//
// Registration is explicit: a static initialiser in a library would be dropped by the linker.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/content/ContentKind.h"

namespace redoubt {

class ContentRegistry {
 public:
  // Adds a kind named kindName building T (default-constructible, derived from DataAsset).
  // `loaded` runs on every asset of the kind once the whole set has been read. A second kind
  // with the same name is refused with an error logged.
  template <class T>
  bool Register(std::string kindName, std::function<void(T&, ContentReader&)> read = {},
                std::function<void(T&)> loaded = {}) {
    ContentKind kind;
    kind.name = std::move(kindName);
    kind.type = typeid(T);
    kind.create = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
    if (read) kind.read = [read](DataAsset& asset, ContentReader& reader) { read(static_cast<T&>(asset), reader); };
    if (loaded) kind.loaded = [loaded](DataAsset& asset) { loaded(static_cast<T&>(asset)); };
    return Add(std::move(kind));
  }

  // Names a base type for messages about references that need it ("a formula with int input").
  template <class T>
  void DescribeType(std::string description) {
    descriptions[typeid(T)] = std::move(description);
  }

  const ContentKind* Find(std::string_view kindName) const;
  // How messages name the type: its description, else the kind registered for exactly it
  // ("an IntVariable").
  std::string TypeName(std::type_index type) const;
  // "an IntVariable", "a DoubleVariable".
  static std::string WithArticle(std::string_view kindName);
  std::vector<std::string> KindNames() const;

 private:
  bool Add(ContentKind kind);

  std::map<std::string, std::unique_ptr<ContentKind>, std::less<>> kinds;
  std::map<std::type_index, std::string> descriptions;
};

}  // namespace redoubt
