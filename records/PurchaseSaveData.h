#pragma once
// How many of one shop item were bought, identified by its asset name.

#include <string>

namespace redoubt {

struct PurchaseSaveData {
  std::string name;
  int numberPurchased = 0;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("numberPurchased", self.numberPurchased);
  }
};

}  // namespace redoubt
