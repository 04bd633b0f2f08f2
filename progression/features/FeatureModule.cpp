/*
 * Registers the feature content kinds and builds the scene objects in two separate stages. The
 * interface stage makes the panel that tells of a new feature; the manager stage makes one object
 * carrying the loader, the saver and the manager. These three get the same two lists, so the
 * features evaluated are also the ones saved and restored.
 */
#include "progression/features/FeatureModule.h"

#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureContentKinds.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureSaveController.h"
#include "progression/features/FeatureUnlockPanelController.h"
#include "progression/features/FeatureUnlockListData.h"

namespace redoubt {

void FeatureModule::RegisterContent(ContentRegistry& registry) const { RegisterFeatureContentKinds(registry); }

namespace {

// The panel that tells of a new feature: a window whose button marks the feature as seen and
// closes it.
void BuildPanel(ModuleBuild& build) {
  SceneObject& root = build.CreateObject("Feature Unlock Panel");
  SceneObject& window = build.CreateObject("Feature Unlock Window", root);
  build.CreateObject("Title", window).AddComponent<Text>("New feature");
  auto& panel = window.AddComponent<FeatureUnlockPanelController>(FeatureUnlockPanelController::Definition{
      .description = &build.CreateObject("Description", window).AddComponent<Text>()});
  SceneObject& ok = build.CreateObject("OK Button", window);
  build.CreateObject("Label", ok).AddComponent<Text>("OK");
  auto& button = ok.AddComponent<Button>();
  IWindows* windows = build.links.windows;
  // The panel and window are captured by reference and must live as long as the button can be
  // clicked. The windows pointer is captured by value, since the local variable is gone once
  // BuildPanel returns. The feature is marked before the window closes, and this happens even
  // without a window service.
  button.onClick.AddListener([&panel, windows, &window] {
    panel.MarkFeatureUnlockedPreviously();
    if (windows) windows->Close(window);
  });
  if (windows) {
    windows->MakeWindow(window, true, false);
    window.SetActive(false);
  }
}

}  // namespace

// The other stages build nothing here.
void FeatureModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Interface) return BuildPanel(build);
  if (stage != SceneStage::Managers) return;
  const FeatureLists lists{.unlockableFeatures = build.Require<FeatureUnlockListData>("unlockableFeatures"),
                           .unlockableItems = build.Require<FeatureUnlockListData>("unlockableItems")};
  // Both lists are looked up before this test, and a failed build leaves without creating the
  // manager object.
  if (!build.Ok()) return;
  SceneObject& features = build.CreateObject("Feature Manager");
  // The loader is added first because the manager's definition needs its address.
  auto& loader = features.AddComponent<FeatureLoadController>(lists);
  features.AddComponent<FeatureSaveController>(lists);
  features.AddComponent<FeatureManager>(FeatureManager::Definition{.lists = lists, .featureLoadController = &loader});
}

}  // namespace redoubt
