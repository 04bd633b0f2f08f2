#pragma once
// The prestige's module: the run counter and the window that pays the medals of a fallen run
// and lets the next run begin ("prestige.json").

#include "core/module/GameModule.h"

namespace redoubt {

class PrestigeModule final : public GameModule {
 public:
  std::string_view Name() const override { return "prestige"; }
  std::vector<std::string> ContentFiles() const override { return {"prestige.json"}; }
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
