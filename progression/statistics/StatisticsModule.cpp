#include "progression/statistics/StatisticsModule.h"

#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/statistics/StatisticsContentKinds.h"
#include "progression/statistics/StatisticsGroupListData.h"
#include "progression/statistics/StatisticsManager.h"

namespace redoubt {

void StatisticsModule::RegisterContent(ContentRegistry& registry) const { RegisterStatisticsContentKinds(registry); }

void StatisticsModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Managers) return;
  const StatisticsManager::Definition statistics{
      .statisticsGroupsList = build.Require<StatisticsGroupListData>("statisticsGroupsList")};
  if (!build.Ok()) return;
  build.CreateObject("Statistics Manager").AddComponent<StatisticsManager>(statistics);
}

}  // namespace redoubt
