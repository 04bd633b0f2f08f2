#pragma once
// The window that explains an "Alien" group's research-resource drop: the base drop of 1, the
// group's tier as a multiplier, the Gold Rush bonus while that skill is active, doubling when
// double resources is on, and the total.

#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class ResearchGroupData;
class Text;

class ResearchInfoPanelController : public Component {
 public:
  struct Definition {
    Text* titleText = nullptr;
    Text* descriptionText = nullptr;
    BoolVariable* doubleResources = nullptr;
    // The Gold Rush skill's drop increase while it is active; nothing otherwise or when the
    // game has no such skill.
    std::function<std::optional<float>()> goldRushSkillData{};
  };

  ResearchInfoPanelController() = default;
  explicit ResearchInfoPanelController(Definition definition)
      : titleText(definition.titleText),
        descriptionText(definition.descriptionText),
        doubleResources(definition.doubleResources),
        goldRushSkillData(std::move(definition.goldRushSkillData)) {}

  void SetResearchGroupData(ResearchGroupData* group) { researchGroupData = group; }
  // Fills the window for the group and opens it (this component's object is the window root).
  void OpenPanel();

  Text* titleText = nullptr;
  Text* descriptionText = nullptr;
  BoolVariable* doubleResources = nullptr;
  std::function<std::optional<float>()> goldRushSkillData;
  ResearchGroupData* researchGroupData = nullptr;
  std::string description;
};

}  // namespace redoubt
