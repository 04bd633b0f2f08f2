#pragma once
// The Redoubt's module: the base at the centre of the battlefield, its health and its shield.

#include "core/module/GameModule.h"

namespace redoubt {

class RedoubtModule final : public GameModule {
 public:
  std::string_view Name() const override { return "redoubt"; }
  std::vector<std::string> ContentFiles() const override { return {"redoubt.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
