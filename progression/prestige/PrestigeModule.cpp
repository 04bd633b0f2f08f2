#include "progression/prestige/PrestigeModule.h"

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/currency/CurrencyData.h"
#include "progression/prestige/PrestigePanelController.h"

namespace redoubt {

void PrestigeModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Interface) return;
  PrestigePanelController::Definition prestige;
  prestige.prestigeMedals = build.Require<CurrencyData>("Prestige Medals");
  prestige.prestigedTimes = build.Require<IntVariable>("prestigedTimes");
  prestige.currentWave = build.Require<IntVariable>("currentWave");
  prestige.maxWaveAtThePrestigeStart = build.Require<IntVariable>("maxWaveAtThePrestigeStart");
  prestige.disableAds = build.Require<BoolVariable>("disableAds");
  prestige.startingWave = build.Require<IntVariable>("startingWave");
  prestige.startingWaveAtThePrestigeStart = build.Require<IntVariable>("startingWaveAtThePrestigeStart");
  // The run's length is the time played in it; the time away from the game does not count.
  prestige.timePlayedThisPrestige = build.Require<DoubleVariable>("Time Played This Prestige Active");
  if (!build.Ok()) return;

  SceneObject& root = build.CreateObject("Prestige Window");
  SceneObject& panel = build.CreateObject("Prestige Panel", root);
  panel.SetActive(false);
  build.CreateObject("Title", panel).AddComponent<Text>("Prestige");
  prestige.description = &build.CreateObject("Description", panel).AddComponent<Text>();
  SceneObject& collect = build.CreateObject("Collect Button", panel);
  auto& collectButton = collect.AddComponent<Button>();
  build.CreateObject("Label", collect).AddComponent<Text>("Collect");
  // The advertisement controller answers this button and pays twice the medals through
  // GiveReward(2); hidden while advertisements are switched off.
  SceneObject& showAd = build.CreateObject("Show Ad Button", panel);
  showAd.AddComponent<Button>();
  build.CreateObject("Label", showAd).AddComponent<Text>("Watch an ad: x2");
  showAd.SetActive(false);
  prestige.showAdButton = &showAd;
  prestige.panel = &panel;
  prestige.windows = build.links.windows;
  if (build.links.windows) build.links.windows->MakeWindow(panel, true, false);

  auto& controller = root.AddComponent<PrestigePanelController>(prestige);
  collectButton.onClick.AddListener([&controller] { controller.GiveReward(1.0f); });
  build.links.rewardButtons.prestigeCollect = &collectButton;
  if (IWindows* windows = build.links.windows) {
    // The window's only way out is its collect button: the back key collects too.
    windows->SetBackAction(panel, [&controller, windows, &panel] {
      controller.GiveReward(1.0f);
      windows->Close(panel);
    });
  }
}

}  // namespace redoubt
