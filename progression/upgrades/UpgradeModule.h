#pragma once
// The upgrades' module: the upgrade lists of "upgrades.json" and the manager that saves,
// restores and resets their levels.

#include "core/module/GameModule.h"

namespace redoubt {

class UpgradeModule final : public GameModule {
 public:
  std::string_view Name() const override { return "upgrades"; }
  std::vector<std::string> ContentFiles() const override { return {"upgrades.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
