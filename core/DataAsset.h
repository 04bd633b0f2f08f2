#pragma once
// An authored data record (attacker kinds, upgrades, shared values, lists...). It exists for the
// whole run and is shared by reference; its asset name is its identity wherever the save file or
// the statistics refer to it.

#include <string>

namespace redoubt {

class DataAsset {
 public:
  DataAsset() = default;
  explicit DataAsset(std::string assetName) : name(std::move(assetName)) {}
  virtual ~DataAsset() = default;
  DataAsset(const DataAsset&) = delete;
  DataAsset& operator=(const DataAsset&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

 private:
  std::string name;
};

}  // namespace redoubt
