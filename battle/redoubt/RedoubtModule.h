#pragma once
// The Redoubt's module: the physics layers of the battlefield, the base at the centre with its
// health, shield and turrets, the sun, and the Redoubt's status line.

#include "core/module/GameModule.h"

namespace redoubt {

class RedoubtModule final : public GameModule {
 public:
  // The layer loot lies on: found by queries, meeting no layer.
  static constexpr int dropLayer = 4;

  std::string_view Name() const override { return "redoubt"; }
  std::vector<std::string> ContentFiles() const override { return {"redoubt.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
