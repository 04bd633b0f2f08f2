#pragma once
// An item inventory; not part of any file yet.

#include <optional>
#include <vector>

#include "records/InventoryItemSaveData.h"

namespace redoubt {

struct InventorySaveData {
  std::optional<std::vector<InventoryItemSaveData>> items;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("items", self.items);
  }
};

}  // namespace redoubt
