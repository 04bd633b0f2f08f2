#pragma once
// The greetings' module: the lines of "greetings.json" and the manager that writes them.

#include "core/module/GameModule.h"

namespace redoubt {

class GreetingModule final : public GameModule {
 public:
  std::string_view Name() const override { return "greetings"; }
  std::vector<std::string> ContentFiles() const override { return {"greetings.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
