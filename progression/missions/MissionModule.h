#pragma once
// The missions' module: the daily pool and lifetime chains of "missions.json", the manager and
// its save and load controllers, and the missions window with its menu button and markers.

#include "core/module/GameModule.h"

namespace redoubt {

class MissionModule final : public GameModule {
 public:
  static constexpr const char* missionListItemTemplateName = "Mission List Item";
  static constexpr const char* missionTabButtonTemplateName = "Mission Tab Button";

  std::string_view Name() const override { return "missions"; }
  std::vector<std::string> ContentFiles() const override { return {"missions.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
