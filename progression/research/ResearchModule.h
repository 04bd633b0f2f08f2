#pragma once
// The research module: the research lists of "research.json", the manager that starts and
// delivers research, and its load and save controllers.

#include "core/module/GameModule.h"

namespace redoubt {

class ResearchModule final : public GameModule {
 public:
  std::string_view Name() const override { return "research"; }
  std::vector<std::string> ContentFiles() const override { return {"research.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
