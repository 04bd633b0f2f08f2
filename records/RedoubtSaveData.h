#pragma once
// The Redoubt's section of the save file; always present.

namespace redoubt {

struct RedoubtSaveData {
  int health = 0;
  int shield = 0;
  int level = 0;
  double experience = 0.0;
  // Not a file member: true when the file the record came from held no readable health (cut
  // off before the section, or the value damaged), so the Redoubt starts full instead of at 0.
  bool healthMissing = false;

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
