#pragma once
// One item kind of an inventory and how many are held; not part of any file yet.

#include <string>

namespace redoubt {

struct InventoryItemSaveData {
  std::string itemData;
  int count = 0;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("itemData", self.itemData);
    visit("count", self.count);
  }
};

}  // namespace redoubt
