/*
 * Assembles the offline estimate and its window during the interface stage. The content the two
 * controllers need is looked up first, and the scene objects are built only when that raised no
 * problem. OfflineProgressController then works out and pays the reward, while
 * OfflineProgressPanelController is given the description text and the advertisement button. The
 * collect button and the back key both lead to GiveRewards with a multiplier of 1; the doubled
 * payment reaches the controller as an event instead.
 */
#include "session/offline/OfflineModule.h"

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/shop/PurchaseData.h"
#include "session/offline/OfflineProgressController.h"
#include "session/offline/OfflineProgressPanelController.h"

namespace redoubt {

void OfflineModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Interface) return;
  OfflineProgressController::Definition estimate;
  estimate.money = build.Require<CurrencyData>("Money");
  estimate.redoubtExperience = build.Require<DoubleVariable>("redoubtExperience");
  estimate.currentWave = build.Require<IntVariable>("currentWave");
  // The waves up to the boost wave are the enraged ones, killed faster.
  estimate.enrageWave = build.Require<IntVariable>("attackerBoostWave");
  estimate.maxWave = build.Require<IntVariable>("maxWave");
  estimate.researchResourceOfflinePickup = build.Require<FloatVariable>("researchResourceOfflinePickup");
  estimate.harvesterPurchaseData = build.Require<PurchaseData>("harvesterPurchase");
  estimate.doubleResources = build.Require<BoolVariable>("doubleResources");
  estimate.maxOfflineTime = build.Require<DoubleVariable>("maxOfflineTime");
  estimate.attackerSpawnRate = build.Require<FloatVariable>("attackerSpawnRate");
  // With no reader, or with one that finds no kinds, the controller gets nullptr and its averages
  // over the kinds come to zero.
  estimate.spawnableAttackers = readKinds ? readKinds(build) : nullptr;
  estimate.windows = build.links.windows;
  estimate.clock = &build.clock;
  OfflineProgressPanelController::Definition panel;
  panel.disableAds = build.Require<BoolVariable>("disableAds");
  panel.harvestersPurchased = build.Require<IntVariable>("harvestersPurchased");
  panel.doubleResources = estimate.doubleResources;
  panel.maxOfflineTime = estimate.maxOfflineTime;
  panel.researchResourceOfflinePickup = estimate.researchResourceOfflinePickup;
  // The lookups above come before this single check, so one build reports every missing value
  // together, and a failed build leaves no half-made window in the scene.
  if (!build.Ok()) return;

  SceneObject& root = build.CreateObject("Offline Progress Panel");
  SceneObject& content = build.CreateObject("Offline Progress Window", root);
  panel.descriptionText = &build.CreateObject("Description", content).AddComponent<Text>();
  build.CreateObject("Title", content).AddComponent<Text>("While you were away");
  SceneObject& collectObject = build.CreateObject("Collect Button", content);
  build.CreateObject("Label", collectObject).AddComponent<Text>("Collect");
  auto& collect = collectObject.AddComponent<Button>();
  SceneObject& showAd = build.CreateObject("Show Ad Button", content);
  // No listener is added here: the ads module reaches this button through the panel controller and
  // connects the press itself, so this window has to exist before that module builds.
  showAd.AddComponent<Button>();
  build.CreateObject("Label", showAd).AddComponent<Text>("Watch an ad: x2");
  panel.showAdButton = &showAd;
  panel.window = &root;
  estimate.offlineProgressPanel = &content;
  if (build.links.windows) build.links.windows->MakeWindow(content, false, true);
  // Closed until an estimate opens it.
  content.SetActive(false);

  auto& controller = root.AddComponent<OfflineProgressController>(estimate);
  root.AddComponent<OfflineProgressPanelController>(panel);
  collect.onClick.AddListener([&controller] { controller.GiveRewards(1.0f); });
  build.links.rewardButtons.offlineCollect = &collect;
  if (IWindows* windows = build.links.windows) {
    // The window's only way out is collecting: the back key collects the plain reward.
    windows->SetBackAction(content, [&controller, windows, &content] {
      // The same call as the collect button makes; if the reward was already collected it does
      // nothing.
      controller.GiveRewards(1.0f);
      // GiveRewards returns early, without touching the window, when nothing is left to collect.
      // Closing here as well makes the back key work in that case too.
      windows->Close(content);
    });
  }
}

}  // namespace redoubt
