#include "session/ads/AdsModule.h"

#include <cmath>
#include <functional>

#include "core/BoolVariable.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/missions/MissionPanelController.h"
#include "progression/prestige/PrestigePanelController.h"
#include "session/ads/AdServiceData.h"
#include "session/ads/AdsController.h"
#include "session/ads/AdsInitializer.h"
#include "session/ads/LocalAdService.h"
#include "session/offline/OfflineProgressPanelController.h"

namespace redoubt {

namespace {

Button& AddButton(ModuleBuild& build, SceneObject& parent, const char* name, const char* label) {
  SceneObject& object = build.CreateObject(name, parent);
  object.AddComponent<Text>(label);
  return object.AddComponent<Button>();
}

LocalAdService::Window BuildAdWindow(ModuleBuild& build) {
  LocalAdService::Window window;
  window.windows = build.links.windows;
  window.root = &build.CreateObject("Advertisement");
  window.content = &build.CreateObject("Advertisement Window", *window.root);
  build.CreateObject("Title", *window.content).AddComponent<Text>("Advertisement");
  window.countdown = &build.CreateObject("Countdown", *window.content).AddComponent<Text>();
  window.skip = &AddButton(build, *window.content, "Skip", "Skip (no reward)");
  // Over every other window, and the game waits while it plays.
  if (window.windows) window.windows->MakeWindow(*window.content, true, false);
  window.content->SetActive(false);
  return window;
}

template <class T>
T* WindowController(const SceneObject* interfaceRoot) {
  return interfaceRoot ? interfaceRoot->GetComponentInChildren<T>() : nullptr;
}

}  // namespace

void AdsModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<AdServiceData>("AdServiceData", [](AdServiceData& ads, ContentReader& r) {
    ads.androidGameId = r.GetString("androidGameId");
    ads.iOSGameId = r.GetString("iOSGameId");
    ads.testMode = r.GetBool("testMode", ads.testMode);
    ads.watchSeconds = r.GetFloat("watchSeconds", ads.watchSeconds);
  });
}

void AdsModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Interface) return;
  const AdServiceData* data = build.Require<AdServiceData>("adService");
  const BoolVariable* disableAds = build.Require<BoolVariable>("disableAds");
  if (data && !(std::isfinite(data->watchSeconds) && data->watchSeconds >= 0.0f)) {
    build.AddProblem("content/ads.json, asset \"adService\" (AdServiceData), field \"watchSeconds\": must be a "
                     "number of seconds from 0 up");
  }
  if (!build.Ok()) return;

  LocalAdService::Definition local;
  local.watchSeconds = data->watchSeconds;
  local.completeAtOnce = build.links.headless;
  local.scene = &build.scene;
  local.window = BuildAdWindow(build);
  LocalAdService& service = build.Keep<LocalAdService>(local);
  // Leaving the advertisement with the back key is skipping it.
  if (local.window.windows && local.window.content) {
    local.window.windows->SetBackAction(*local.window.content, [&service] { service.Skip(); });
  }

  SceneObject& initializer = build.CreateObject("Ads Initializer");
  initializer.AddComponent<LocalAdServiceDriver>(service);
  initializer.AddComponent<AdsInitializer>(AdsInitializer::Definition{
      .androidGameId = data->androidGameId, .iOSGameId = data->iOSGameId, .testMode = data->testMode,
      .showAdDebugMessages = false, .service = &service});

  // Each rewarding window shows its own advertisement button, so the offer sits beside the
  // reward it doubles; the windows are built before this module, and one left out of a partial
  // scene simply has no offer.
  struct Offer {
    const char* location;
    SceneObject* button;
    std::function<void(float)> payReward;
  };
  // Closed windows are inactive, so they are looked for under the interface itself.
  const SceneObject* interfaceRoot = initializer.Parent();
  const auto* offline = WindowController<OfflineProgressPanelController>(interfaceRoot);
  auto* prestige = WindowController<PrestigePanelController>(interfaceRoot);
  const auto* missions = WindowController<MissionPanelController>(interfaceRoot);
  const Offer offers[] = {
      {AdsController::offlineLocation, offline ? offline->ShowAdButton() : nullptr, {}},
      {AdsController::prestigeLocation, prestige ? prestige->showAdButton : nullptr,
       [prestige](float multiplier) { prestige->GiveReward(multiplier); }},
      {AdsController::dailyMissionsLocation, missions ? missions->showAdButton : nullptr, {}},
  };
  for (const Offer& offer : offers) {
    Button* button = offer.button ? offer.button->GetComponent<Button>() : nullptr;
    if (!button) continue;
    // The controller keeps to an object of its own, which stays active while its window is
    // closed, so a reward watched to the end is paid even if the window has gone.
    SceneObject& owner = build.CreateObject(std::string(offer.location) + " Ad", initializer);
    AdsController::Definition controller;
    controller.showAdButton = button;
    controller.location = offer.location;
    controller.service = &service;
    controller.disableAds = disableAds;
    controller.payReward = offer.payReward;
    owner.AddComponent<AdsController>(controller);
  }
}

}  // namespace redoubt
