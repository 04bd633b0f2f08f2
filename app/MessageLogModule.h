#pragma once
// The program's own module: the message log, which hears the floating messages from the
// session's first frame on, so it sits just after the bus.

#include "core/module/GameModule.h"

namespace redoubt {

class MessageLogModule final : public GameModule {
 public:
  std::string_view Name() const override { return "messages"; }
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
