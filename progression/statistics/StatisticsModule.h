#pragma once
// The statistics' module: the counters and groups of "statistics.json" and the manager that
// counts every statistic raised on the bus and saves them.

#include "core/module/GameModule.h"

namespace redoubt {

class StatisticsModule final : public GameModule {
 public:
  std::string_view Name() const override { return "statistics"; }
  std::vector<std::string> ContentFiles() const override { return {"statistics.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
