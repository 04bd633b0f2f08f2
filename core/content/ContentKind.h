#pragma once
// One kind of authored asset as the content store knows it: how to make an empty asset, how to
// read its fields and what to do once every asset is read.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "core/DataAsset.h"

namespace redoubt {

class ContentReader;

struct ContentKind {
  std::string name;  // the "kind" written in the content files
  std::type_index type = typeid(DataAsset);
  std::function<std::unique_ptr<DataAsset>()> create;
  std::function<void(DataAsset&, ContentReader&)> read;
  std::function<void(DataAsset&)> loaded;  // may be empty
};

// An asset of a content set: what it is and where it was written.
struct ContentEntry {
  DataAsset* asset = nullptr;
  const ContentKind* kind = nullptr;
  std::string file;
};

}  // namespace redoubt
