#pragma once
// A heading of the shop list and the items shown under it, in display order.

#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class PurchaseData;

class PurchaseGroupData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::string& Title() const { return title; }
  const std::vector<PurchaseData*>& Purchases() const { return purchases; }

  std::string title;
  std::vector<PurchaseData*> purchases;
};

}  // namespace redoubt
