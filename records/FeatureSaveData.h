#pragma once
// The unlock state of one feature or item, identified by its asset name.

#include <string>

namespace redoubt {

struct FeatureSaveData {
  std::string name;
  bool unlocked = false;
  bool hasBeenUnlockedPreviously = false;
  bool newIconVisible = false;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("unlocked", self.unlocked);
    visit("hasBeenUnlockedPreviously", self.hasBeenUnlockedPreviously);
    visit("newIconVisible", self.newIconVisible);
  }
};

}  // namespace redoubt
