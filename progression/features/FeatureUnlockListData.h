#pragma once
// An ordered list of features: the order in which the feature manager evaluates them and the
// save-file section they are written to.

#include <string>
#include <vector>

#include "core/DataAsset.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

class FeatureUnlockListData final : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::vector<FeatureUnlockData*>& UnlockableFeatures() const { return unlockableFeatures; }
  const std::vector<std::string>& AssetPaths() const { return assetPaths; }
  // Replaces the contents with the given features (an authoring aid).
  void RepopulateUnlockableFeatures(std::vector<FeatureUnlockData*> features) {
    unlockableFeatures = std::move(features);
  }

  std::vector<std::string> assetPaths;  // where the authoring tools gather features; unused at run time
  std::vector<FeatureUnlockData*> unlockableFeatures;
};

}  // namespace redoubt
