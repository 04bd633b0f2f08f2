#pragma once
// The offline module: the estimate of time away and its window, built among the panels (the
// window's root holds both, since its content is switched off while closed). Its values live in
// "session.json". The attacker kinds are the battle's, above this layer: the module list hands
// over how to read them (ReadSpawnableKinds, below).

#include <functional>
#include <string>

#include "core/module/GameModule.h"
#include "core/module/ModuleBuild.h"
#include "session/offline/OfflineAttackerKinds.h"

namespace redoubt {

class OfflineModule final : public GameModule {
 public:
  // Finds the spawnable attacker kinds in the content of a build; nullptr (with a problem added
  // to the build) when the content lacks them.
  using KindsReader = std::function<const IOfflineAttackerKinds*(ModuleBuild&)>;

  explicit OfflineModule(KindsReader readKinds) : readKinds(std::move(readKinds)) {}

  std::string_view Name() const override { return "offline"; }
  void Build(SceneStage stage, ModuleBuild& build) const override;

 private:
  KindsReader readKinds;
};

// Reads the kinds from the spawner asset of that name, of the battle's spawner type.
template <class Spawner>
OfflineModule::KindsReader ReadSpawnableKinds(std::string spawnerName) {
  return [spawnerName](ModuleBuild& build) -> const IOfflineAttackerKinds* {
    const Spawner* spawner = build.Require<Spawner>(spawnerName);
    if (!spawner) return nullptr;
    return &build.Keep<SpawnableAttackerKinds<Spawner>>(*spawner);
  };
}

}  // namespace redoubt
