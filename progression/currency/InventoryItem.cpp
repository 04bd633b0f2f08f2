#include "progression/currency/InventoryItem.h"

#include <limits>

namespace redoubt {

InventoryItem::InventoryItem(const ItemData* item) : item(item) {}

InventoryItem::InventoryItem(const ItemData* item, int count) : item(item), count(count >= 2 ? count : 1) {}

InventoryItem::InventoryItem(const ItemData* item, bool stackable, int count)
    : item(item), stackable(stackable), count(count >= 2 ? count : 1) {}

void InventoryItem::IncreaseCount(int n) {
  if (n <= 0) return;
  // A stack that cannot count higher stays full rather than wrapping round to a negative count.
  count = count > std::numeric_limits<int>::max() - n ? std::numeric_limits<int>::max() : count + n;
}

void InventoryItem::DecreaseCount(int n) {
  if (n <= 0) return;
  // Subtracting in two steps keeps a huge n from overflowing.
  count = n >= count ? 0 : count - n;
}

}  // namespace redoubt
