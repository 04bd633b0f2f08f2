#pragma once
// The two lists the feature components work on, the features (saved as "featureUnlocks") and
// the items ("itemUnlocks"); either may be absent.

namespace redoubt {

class FeatureUnlockListData;

struct FeatureLists {
  FeatureUnlockListData* unlockableFeatures = nullptr;
  FeatureUnlockListData* unlockableItems = nullptr;
};

}  // namespace redoubt
