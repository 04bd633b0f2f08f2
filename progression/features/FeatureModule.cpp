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
  auto* unlockableFeatures = build.Require<FeatureUnlockListData>("unlockableFeatures");
  auto* unlockableItems = build.Require<FeatureUnlockListData>("unlockableItems");
  if (!build.Ok()) return;
  SceneObject& features = build.CreateObject("Feature Manager");
  auto& loader = features.AddComponent<FeatureLoadController>(
      FeatureLoadController::Definition{.unlockableFeatures = unlockableFeatures, .unlockableItems = unlockableItems});
  features.AddComponent<FeatureSaveController>(
      FeatureSaveController::Definition{.unlockableFeatures = unlockableFeatures, .unlockableItems = unlockableItems});
  features.AddComponent<FeatureManager>(FeatureManager::Definition{
      .unlockableFeatures = unlockableFeatures, .unlockableItems = unlockableItems, .featureLoadController = &loader});
}

}  // namespace redoubt
