/*
 * Keeps item stacks in a list and answers each lookup by a scan from the front that compares
 * ItemData pointers. Adding grows the first matching entry of a stackable item or appends at the
 * end. Removing works on the first matching entry alone, so several entries of one item go one
 * call at a time.
 */
#include "progression/currency/Inventory.h"

#include <algorithm>

#include "core/ItemData.h"

namespace redoubt {

std::list<InventoryItem>::iterator Inventory::Find(const ItemData* item) {
  return std::find_if(inventory.begin(), inventory.end(),
                      [item](const InventoryItem& entry) { return entry.Item() == item; });
}

bool Inventory::Contains(const ItemData* item) const {
  return std::any_of(inventory.begin(), inventory.end(),
                     [item](const InventoryItem& entry) { return entry.Item() == item; });
}

bool Inventory::Contains(const ItemData* item, InventoryItem*& invItem) {
  const auto found = Find(item);
  invItem = found == inventory.end() ? nullptr : &*found;
  return invItem != nullptr;
}

bool Inventory::Contains(const ItemData* item, int count) const {
  // Counts are not summed over entries: a non-stackable item held as two entries of 1 fails a
  // request for 2.
  return std::any_of(inventory.begin(), inventory.end(), [item, count](const InventoryItem& entry) {
    return entry.Item() == item && entry.Count() >= count;
  });
}

bool Inventory::Contains(const ItemData* item, int count, InventoryItem*& invItem) {
  const auto found = std::find_if(inventory.begin(), inventory.end(), [item, count](const InventoryItem& entry) {
    return entry.Item() == item && entry.Count() >= count;
  });
  invItem = found == inventory.end() ? nullptr : &*found;
  return invItem != nullptr;
}

void Inventory::Add(const ItemData* item) {
  if (item && item->isStackable) {
    if (const auto found = Find(item); found != inventory.end()) {
      found->IncreaseCount(1);
      return;
    }
  }
  inventory.emplace_back(item);
}

void Inventory::Add(const ItemData* item, int count) {
  // A null item is treated as non-stackable, and testing it first keeps isStackable from being
  // read through a null pointer.
  if (!item || !item->isStackable) {
    for (int i = 0; i < count; ++i) inventory.emplace_back(item);
    return;
  }
  if (const auto found = Find(item); found != inventory.end()) {
    found->IncreaseCount(count);
    return;
  }
  inventory.emplace_back(item, count);
}

bool Inventory::Remove(const ItemData* item) {
  const auto found = Find(item);
  if (found == inventory.end()) return false;
  inventory.erase(found);
  return true;
}

bool Inventory::Remove(const ItemData* item, int count) {
  const auto found = Find(item);
  if (found == inventory.end()) return false;
  // A stack of 5 lowered by 3 stays with 2; lowered by 5 it reaches 0 and its entry is erased. A
  // non-stackable item held as three entries loses just the first, even when count is 3.
  found->DecreaseCount(count);
  if (found->Count() <= 0) inventory.erase(found);
  return true;
}

}  // namespace redoubt
