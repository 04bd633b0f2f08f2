#pragma once
// The attackers' module: attacker kinds, their behaviours and sounds, and the attacker's
// templates.

#include "core/module/GameModule.h"

namespace redoubt {

class AttackerModule final : public GameModule {
 public:
  std::string_view Name() const override { return "attackers"; }
  std::vector<std::string> ContentFiles() const override { return {"attackers.json", "sounds.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
