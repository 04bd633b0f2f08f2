#pragma once
// The attacker kinds the spawner may choose from, in authored order.

#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class AttackerData;

class AttackerListData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::vector<AttackerData*>& AttackerDataList() const { return attackerData; }
  const std::vector<std::string>& AssetPaths() const { return assetPaths; }
  // Empties the list and appends every given kind in order (authoring tools).
  void RepopulateUnlockableFeatures(const std::vector<AttackerData*>& newAttackerData) { attackerData = newAttackerData; }

  std::vector<std::string> assetPaths;  // where the authoring tools look; not read in play
  std::vector<AttackerData*> attackerData;
};

}  // namespace redoubt
