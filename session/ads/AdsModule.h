#pragma once
// The rewarded advertisements: the local advertisement service and the window it plays in, its
// initializer, and one advertisement button with its controller for each reward that watching
// doubles (offline progress, prestige, daily missions).

#include "core/module/GameModule.h"

namespace redoubt {

class AdsModule final : public GameModule {
 public:
  std::string_view Name() const override { return "ads"; }
  std::vector<std::string> ContentFiles() const override { return {"ads.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
