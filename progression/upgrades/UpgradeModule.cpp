/*
 * Registers the upgrade content kinds and places one manager, holding the loaded upgrade lists, in
 * the scene.
 */
#include "progression/upgrades/UpgradeModule.h"

#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/upgrades/UpgradeContentKinds.h"
#include "progression/upgrades/UpgradeListData.h"
#include "progression/upgrades/UpgradeManager.h"

namespace redoubt {

void UpgradeModule::RegisterContent(ContentRegistry& registry) const { RegisterUpgradeContentKinds(registry); }

void UpgradeModule::Build(SceneStage stage, ModuleBuild& build) const {
  // Build is told the stage; acting in one stage alone keeps calls for the others from adding
  // further managers.
  if (stage != SceneStage::Managers) return;
  build.CreateObject("Upgrade Manager").AddComponent<UpgradeManager>(UpgradeManager::Definition{
      .upgradeLists = build.content.All<UpgradeListData>()});
}

}  // namespace redoubt
