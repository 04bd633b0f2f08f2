#pragma once
// One upgrade's level, identified by the upgrade's asset name.

#include <string>

namespace redoubt {

struct UpgradeSaveData {
  std::string name;
  int level = 0;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("level", self.level);
  }
};

}  // namespace redoubt
