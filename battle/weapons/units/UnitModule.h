#pragma once
// The support units the shop sells: the drone, the bomber, the tank and the harvester, their
// templates, the spawner that puts bought units on the field, and the ground the driving ones
// find their way on.

#include "core/module/GameModule.h"

namespace redoubt {

class UnitModule final : public GameModule {
 public:
  std::string_view Name() const override { return "units"; }
  std::vector<std::string> ContentFiles() const override { return {"units.json", "drone.json", "tank.json", "bomber.json", "harvester.json", "unit-weapons.json"}; }
  // NavigationFieldData: "halfSize", "redoubtRadius", "agentRadius", "stepRate".
  // UnitSpawnerData: "purchaseList" (the shop lists of units), "spawnPoint" [x, y], "spawnRotation".
  // ResearchSwitchData: "research" (a ResearchData) turns "installed" (a BoolVariable) on from its first level.
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
