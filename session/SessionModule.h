#pragma once
// The session's module: the settings asset and the player's flags of "session.json"; in the
// spine the settings controller and the game controller, which the managers' sections are
// saved by; among the panels the options and bonus windows and the top-bar buttons that open them.

#include "core/module/GameModule.h"

namespace redoubt {

class SessionModule final : public GameModule {
 public:
  std::string_view Name() const override { return "session"; }
  std::vector<std::string> ContentFiles() const override { return {"session.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;

 private:
  static void BuildSpine(ModuleBuild& build);
  static void BuildPanels(ModuleBuild& build);
};

}  // namespace redoubt
