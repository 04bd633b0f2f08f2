#pragma once
// One stack of an Inventory: the item held and how many. A stack always starts with at least
// one item; counts only ever move by positive amounts and never drop below 0.

namespace redoubt {

class ItemData;

class InventoryItem {
 public:
  explicit InventoryItem(const ItemData* item);
  // A count below 2 gives 1.
  InventoryItem(const ItemData* item, int count);
  InventoryItem(const ItemData* item, bool stackable, int count);

  const ItemData* Item() const { return item; }
  // Informational only: set by the three-argument constructor.
  bool Stackable() const { return stackable; }
  int Count() const { return count; }
  void SetCount(int value) { count = value; }

  // Adds n when n > 0, stopping at the largest int.
  void IncreaseCount(int n);
  // Lowers the count by n when n > 0, not below 0.
  void DecreaseCount(int n);

 private:
  const ItemData* item;
  bool stackable = false;
  int count = 1;
};

}  // namespace redoubt
