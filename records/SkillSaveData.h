#pragma once
// One skill's remaining times; the two date-times are save-file date-time texts, absent until set.

#include <optional>
#include <string>

namespace redoubt {

struct SkillSaveData {
  std::string name;
  float remainingDuration = 0.0f;
  float remainingCooldown = 0.0f;
  std::optional<std::string> durationStarted;
  std::optional<std::string> cooldownStarted;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("name", self.name);
    visit("remainingDuration", self.remainingDuration);
    visit("remainingCooldown", self.remainingCooldown);
    visit("durationStarted", self.durationStarted);
    visit("cooldownStarted", self.cooldownStarted);
  }
};

}  // namespace redoubt
