#include "app/Battlefield.h"

#include "app/MessageLog.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/content/ContentStore.h"
#include "platform/Scene.h"
#include "platform/ui/Toggle.h"
#include "progression/currency/CurrencyData.h"
#include "session/GameController.h"
#include "session/OptionsPanelController.h"
#include "session/SettingController.h"
#include "session/SettingData.h"
#include "session/ShopPanelController.h"

namespace redoubt {

namespace {

Toggle* AddToggle(Scene& scene, SceneObject& panel, const char* name) {
  return &scene.CreateObject(name, &panel).AddComponent<Toggle>();
}

}  // namespace

ContentLoadResult Battlefield::Build(Scene& scene, const ContentStore& content, const Clock& clock) {
  ContentLoadResult result;
  auto* settings = content.Require<SettingData>("settings", result);
  auto* purchaseMultiplier = content.Require<IntVariable>("purchaseMultiplier", result);
  auto* money = content.Require<CurrencyData>("Money", result);
  auto* startingMoney = content.Require<DoubleVariable>("startingMoney", result);
  ShopPanelController::Flags flags{content.Require<BoolVariable>("doubleResources", result),
                                   content.Require<BoolVariable>("doubleExperience", result),
                                   content.Require<BoolVariable>("dragToPickUpLoot", result),
                                   content.Require<BoolVariable>("disableAds", result)};
  if (!result.Ok()) return result;

  // The bus first: every other component talks over it.
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  scene.CreateObject("Message Log").AddComponent<MessageLog>();
  scene.CreateObject("Settings").AddComponent<SettingController>(*settings, *purchaseMultiplier);
  scene.CreateObject("Game Controller").AddComponent<GameController>(money, startingMoney, &waveManager, clock);

  SceneObject& ui = scene.CreateObject("UI");
  SceneObject& options = scene.CreateObject("Options Panel", &ui);
  OptionsPanelController::Toggles optionToggles{
      AddToggle(scene, options, "Sound"),          AddToggle(scene, options, "Music"),
      AddToggle(scene, options, "Power Saving"),   AddToggle(scene, options, "Auto Save"),
      AddToggle(scene, options, "Debug Mode"),     AddToggle(scene, options, "Screen Always On"),
      AddToggle(scene, options, "Scientific"),     AddToggle(scene, options, "Damage Text"),
      AddToggle(scene, options, "Pickup Text"),    AddToggle(scene, options, "Experience Text")};
  options.AddComponent<OptionsPanelController>(*settings, optionToggles);

  SceneObject& bonus = scene.CreateObject("Bonus Panel", &ui);
  ShopPanelController::Toggles bonusToggles{
      AddToggle(scene, bonus, "Double Resources"), AddToggle(scene, bonus, "Double Experience"),
      AddToggle(scene, bonus, "Drag To Pick Up Loot"), AddToggle(scene, bonus, "Disable Ads")};
  bonus.AddComponent<ShopPanelController>(flags, bonusToggles);
  return result;
}

}  // namespace redoubt
