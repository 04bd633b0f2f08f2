#pragma once
// The waves module: the wave manager the session starts, the spawner and the wave controls.

#include "core/module/GameModule.h"

namespace redoubt {

class WaveModule final : public GameModule {
 public:
  std::string_view Name() const override { return "waves"; }
  std::vector<std::string> ContentFiles() const override { return {"waves.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
