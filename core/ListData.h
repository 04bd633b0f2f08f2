#pragma once
// Base of the list-shaped economy assets (upgrade, shop, research and mission lists): the title
// shown on the list's tab and the feature that must be unlocked before the list is shown.

#include <string>

#include "core/DataAsset.h"

namespace redoubt {

class FeatureUnlockData;

class ListData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::string& Title() const { return title; }
  // May be absent: the list is then always shown.
  redoubt::FeatureUnlockData* FeatureUnlockData() const { return featureUnlockData; }

  std::string title;
  redoubt::FeatureUnlockData* featureUnlockData = nullptr;
};

}  // namespace redoubt
