#pragma once
// The weapons' module: shots and their looks, and the turrets' shot template.

#include "core/module/GameModule.h"

namespace redoubt {

class WeaponModule final : public GameModule {
 public:
  std::string_view Name() const override { return "weapons"; }
  std::vector<std::string> ContentFiles() const override { return {"weapons.json"}; }
  // BulletData: "sprite", "scale", "color", "splashColor", "displayTrail", "layer" (a layer name).
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
