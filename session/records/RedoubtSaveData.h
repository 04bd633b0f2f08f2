#pragma once
// The Redoubt's section of the save file; always present.

namespace redoubt {

struct RedoubtSaveData {
  int health = 0;
  int shield = 0;
  int level = 0;
  double experience = 0.0;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("health", self.health);
    visit("shield", self.shield);
    visit("level", self.level);
    visit("experience", self.experience);
  }
};

}  // namespace redoubt
