#pragma once
// A research material held as a whole count (a pending offline reward holds them).

#include <string>

namespace redoubt {

struct ResearchMaterialSaveData {
  std::string name;
  int amount = 0;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("amount", self.amount);
  }
};

}  // namespace redoubt
