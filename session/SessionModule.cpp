#include "session/SessionModule.h"

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/Scene.h"
#include "platform/ui/Toggle.h"
#include "progression/currency/CurrencyData.h"
#include "session/GameController.h"
#include "session/OptionsPanelController.h"
#include "session/SessionContentKinds.h"
#include "session/SettingController.h"
#include "session/SettingData.h"
#include "session/ShopPanelController.h"

namespace redoubt {

namespace {

Toggle* AddToggle(ModuleBuild& build, SceneObject& panel, const char* name) {
  return &build.CreateObject(name, panel).AddComponent<Toggle>();
}

}  // namespace

void SessionModule::RegisterContent(ContentRegistry& registry) const { RegisterSessionContentKinds(registry); }

void SessionModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Spine) BuildSpine(build);
  if (stage == SceneStage::Interface) BuildPanels(build);
}

void SessionModule::BuildSpine(ModuleBuild& build) {
  SettingController::Definition settings;
  settings.settingData = build.Require<SettingData>("settings");
  settings.purchaseMultiplier = build.Require<IntVariable>("purchaseMultiplier");
  settings.saveLocation = {build.storage, &build.clock};
  GameController::Definition session;
  session.money = build.Require<CurrencyData>("Money");
  session.startingMoney = build.Require<DoubleVariable>("startingMoney");
  session.waveManager = build.links.waveManager;
  session.clock = &build.clock;
  session.settings = settings.settingData;
  session.saveLocation = settings.saveLocation;
  session.renderPace = &build.renderPace;
  if (!build.Ok()) return;
  build.CreateObject("Settings").AddComponent<SettingController>(settings);
  build.CreateObject("Game Controller").AddComponent<GameController>(session);
}

void SessionModule::BuildPanels(ModuleBuild& build) {
  OptionsPanelController::Definition options;
  options.settingData = build.Require<SettingData>("settings");
  options.debugOverlay = &build.links.debugOverlay;
  options.renderPace = &build.renderPace;
  ShopPanelController::Definition bonus;
  bonus.flags = {build.Require<BoolVariable>("doubleResources"), build.Require<BoolVariable>("doubleExperience"),
                 build.Require<BoolVariable>("dragToPickUpLoot"), build.Require<BoolVariable>("disableAds")};
  if (!build.Ok()) return;

  SceneObject& optionsPanel = build.CreateObject("Options Panel");
  const auto option = [&](const char* name) { return AddToggle(build, optionsPanel, name); };
  options.toggles = {option("Sound"),      option("Music"),       option("Power Saving"),
                     option("Auto Save"),  option("Debug Mode"),  option("Screen Always On"),
                     option("Scientific"), option("Damage Text"), option("Pickup Text"),
                     option("Experience Text")};
  build.links.shownPanels.push_back(&optionsPanel.AddComponent<OptionsPanelController>(options));

  SceneObject& bonusPanel = build.CreateObject("Bonus Panel");
  const auto flag = [&](const char* name) { return AddToggle(build, bonusPanel, name); };
  bonus.toggles = {flag("Double Resources"), flag("Double Experience"), flag("Drag To Pick Up Loot"),
                   flag("Disable Ads")};
  build.links.shownPanels.push_back(&bonusPanel.AddComponent<ShopPanelController>(bonus));
}

}  // namespace redoubt
