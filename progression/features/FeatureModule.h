#pragma once
// The features' module: the lockable features and items of "features.json", and the feature
// manager's object, where the loader keeps a loaded record before the manager restores from it.

#include "core/module/GameModule.h"

namespace redoubt {

class FeatureModule final : public GameModule {
 public:
  std::string_view Name() const override { return "features"; }
  std::vector<std::string> ContentFiles() const override { return {"features.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
