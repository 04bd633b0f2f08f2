#pragma once
// A panel's list of data assets (empty until authored).

#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class PanelListData final : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::vector<DataAsset*>& Upgrades() const { return listData; }

  std::vector<DataAsset*> listData;
};

}  // namespace redoubt
