#pragma once
// One research's level and running state; researchStart is a save-file date-time, absent until set.

#include <optional>
#include <string>

namespace redoubt {

struct ResearchSaveData {
  std::string name;
  int level = 0;
  bool researchInProgress = false;
  int numResearchQueued = 0;
  std::optional<std::string> researchStart;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("level", self.level);
    visit("researchInProgress", self.researchInProgress);
    visit("numResearchQueued", self.numResearchQueued);
    visit("researchStart", self.researchStart);
  }
};

}  // namespace redoubt
