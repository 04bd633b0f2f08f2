#pragma once
// The offline module: the estimate of time away and its window, built among the panels (the
// window's root holds both, since its content is switched off while closed). Its values live in
// "session.json". The attacker kinds are the battle's, above this layer: the module list hands
// over how to read them, through core/interfaces/IOfflineAttackerKinds.h.

#include <functional>
#include <string>

#include "core/interfaces/IOfflineAttackerKinds.h"
#include "core/module/GameModule.h"
#include "core/module/ModuleBuild.h"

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

}  // namespace redoubt
