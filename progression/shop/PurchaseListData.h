#pragma once
// One shop tab of the bottom menu: its groups of items, in display order. The list and the
// manager walk lists, then groups, then items, so an item's place here is also its save order.

#include <vector>

#include "core/ListData.h"

namespace redoubt {

class PurchaseGroupData;

class PurchaseListData : public ListData {
 public:
  using ListData::ListData;

  const std::vector<PurchaseGroupData*>& PurchaseGroups() const { return purchaseGroups; }

  std::vector<PurchaseGroupData*> purchaseGroups;
};

}  // namespace redoubt
