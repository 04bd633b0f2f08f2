#pragma once
// The menus module: the main menu with its entries, the welcome window of a new game and the
// change-log window, written in "menus.json" (the welcome text and the release notes).

#include "core/module/GameModule.h"

namespace redoubt {

class MenusModule final : public GameModule {
 public:
  std::string_view Name() const override { return "menus"; }
  std::vector<std::string> ContentFiles() const override { return {"menus.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
