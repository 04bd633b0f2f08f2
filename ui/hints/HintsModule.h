#pragma once
// The hints module: the first minutes' hints ("hints.json") and the strip that shows them.

#include "core/module/GameModule.h"

namespace redoubt {

class HintsModule final : public GameModule {
 public:
  std::string_view Name() const override { return "hints"; }
  std::vector<std::string> ContentFiles() const override { return {"hints.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
