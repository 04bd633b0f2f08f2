#pragma once
// The bottom menu as authored: one top tab per list, in display order.

#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class ListData;

class BottomPanelData final : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::vector<ListData*> tabContentData;
};

}  // namespace redoubt
