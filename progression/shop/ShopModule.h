#pragma once
// The shop's module: the shop items of "shop.json" and the manager that saves and restores the
// owned counts, once a loaded game's features are unlocked again.

#include "core/module/GameModule.h"

namespace redoubt {

class ShopModule final : public GameModule {
 public:
  std::string_view Name() const override { return "shop"; }
  std::vector<std::string> ContentFiles() const override { return {"shop.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
