#pragma once
// The attackers' module: attacker kinds, their behaviours and sounds, the templates of the
// attacker and of what it leaves behind (eggs, splats, explosions, its shield, a boss's name),
// and the layer of labels over the battlefield.

#include "core/module/GameModule.h"

namespace redoubt {

class AttackerModule final : public GameModule {
 public:
  std::string_view Name() const override { return "attackers"; }
  std::vector<std::string> ContentFiles() const override { return {"attackers.json", "sounds.json"}; }
  // Behaviours: "bulletData" (a BulletData), "bulletTemplate", "eggTemplate", "shieldTemplate"
  // and "explosionTemplate" (named templates) where the variant has them.
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
