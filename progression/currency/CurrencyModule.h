#pragma once
// The currencies' module: the currencies of "currencies.json" and the manager that saves and
// restores every amount.

#include "core/module/GameModule.h"

namespace redoubt {

class CurrencyModule final : public GameModule {
 public:
  std::string_view Name() const override { return "currency"; }
  std::vector<std::string> ContentFiles() const override { return {"currencies.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
