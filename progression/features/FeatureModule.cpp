#include "progression/features/FeatureModule.h"

#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureContentKinds.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureSaveController.h"
#include "progression/features/FeatureUnlockListData.h"

namespace redoubt {

void FeatureModule::RegisterContent(ContentRegistry& registry) const { RegisterFeatureContentKinds(registry); }

void FeatureModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Managers) return;
  const FeatureLists lists{.unlockableFeatures = build.Require<FeatureUnlockListData>("unlockableFeatures"),
                           .unlockableItems = build.Require<FeatureUnlockListData>("unlockableItems")};
  if (!build.Ok()) return;
  SceneObject& features = build.CreateObject("Feature Manager");
  auto& loader = features.AddComponent<FeatureLoadController>(lists);
  features.AddComponent<FeatureSaveController>(lists);
  features.AddComponent<FeatureManager>(FeatureManager::Definition{.lists = lists, .featureLoadController = &loader});
}

}  // namespace redoubt
