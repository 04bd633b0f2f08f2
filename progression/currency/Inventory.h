#pragma once
// A small container of item stacks. Items compare by identity of their ItemData asset, and an
// item's entry is the first entry in list order that holds it. Stackable items
// (ItemData::isStackable) share one entry; others get one entry of count 1 each.
//
// Entries live in a list, so an entry handed out by Contains stays valid until it is removed.

#include <list>

#include "progression/currency/InventoryItem.h"

namespace redoubt {

class ItemData;

class Inventory {
 public:
  std::list<InventoryItem>& List() { return inventory; }
  const std::list<InventoryItem>& List() const { return inventory; }

  bool Contains(const ItemData* item) const;
  // Hands out the item's entry, or nullptr when there is none.
  bool Contains(const ItemData* item, InventoryItem*& invItem);
  // Whether some entry of the item holds at least count.
  bool Contains(const ItemData* item, int count) const;
  // Hands out the first entry of the item holding at least count, or nullptr.
  bool Contains(const ItemData* item, int count, InventoryItem*& invItem);

  // A stackable item with an entry grows it by one; otherwise a new entry of count 1.
  void Add(const ItemData* item);
  // Non-stackable: count new entries of 1 (none when count <= 0). Stackable: a new entry of
  // count (1 when count < 2), or the existing entry grows by count when count > 0.
  void Add(const ItemData* item, int count);

  // Removes the item's entry whole; true when there was one.
  bool Remove(const ItemData* item);
  // Lowers the item's entry by count when count > 0 (not below 0) and removes it once it holds
  // 0 or less; true when there was an entry.
  bool Remove(const ItemData* item, int count);

 private:
  std::list<InventoryItem>::iterator Find(const ItemData* item);

  std::list<InventoryItem> inventory;
};

}  // namespace redoubt
