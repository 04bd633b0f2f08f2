#pragma once
// The waves module: the wave manager the session starts, the spawner and the wave controls.
//
// The session is built before the managers, so at the first stage this module hands it a link
// (WaveManagerLink) and puts the wave manager in it once the manager exists, among the managers
// where it hears the bus in order with them.

#include "core/module/GameModule.h"

namespace redoubt {

class WaveModule final : public GameModule {
 public:
  std::string_view Name() const override { return "waves"; }
  std::vector<std::string> ContentFiles() const override { return {"waves.json"}; }
  // AttackerSpawnerData: "attackerTemplate" (a named template), "bossWave" (default 5),
  // "radius" (default 10, above 0), "spawnableAttackers" (an AttackerListData).
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
