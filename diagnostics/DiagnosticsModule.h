#pragma once
// The diagnostics' module: the debug overlay, last among the panels, which the options panel
// shows and hides through the modules' links.

#include "core/module/GameModule.h"

namespace redoubt {

class DiagnosticsModule final : public GameModule {
 public:
  std::string_view Name() const override { return "diagnostics"; }
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
