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
class SceneObject;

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

// A named template written in a content field. The templates exist only once every module has
// registered its own into the scene, so the name is checked then (TemplateLibrary::Check), with
// the file, asset and field kept for the message.
struct TemplateReference {
  std::string name;
  std::string file;
  std::string asset;  // as messages name it: asset "dronePurchase" (PurchaseData)
  std::string field;  // the path inside the asset: "itemTemplate", "stages[2].template"
  // Where the asset keeps the template itself, set by the check; nullptr when the asset keeps
  // the name only.
  const SceneObject** target = nullptr;
};

}  // namespace redoubt
