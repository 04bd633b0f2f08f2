#pragma once
// One currency's amount, identified by the currency's asset name.

#include <string>

namespace redoubt {

struct CurrencySaveData {
  std::string name;
  double amount = 0.0;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("amount", self.amount);
  }
};

}  // namespace redoubt
