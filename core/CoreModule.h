#pragma once
// The core's module: the shared values, formulas and panel lists of "core.json", and the event
// bus, the first object of every scene, since every other component talks over it.

#include "core/module/GameModule.h"

namespace redoubt {

class CoreModule final : public GameModule {
 public:
  std::string_view Name() const override { return "core"; }
  std::vector<std::string> ContentFiles() const override { return {"core.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
