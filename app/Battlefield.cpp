/*
 * Assembles the battlefield scene from loaded content. Assets are looked up first, and the scene
 * is touched once all of them are found. Objects are then created in the order their components
 * should hear events: the bus, the session objects, the managers, and last the panels. Components
 * are wired by pointer to assets in the content store and to the wave manager held by the
 * Battlefield, so both have to stay alive while the scene is in use.
 */
#include "app/Battlefield.h"

#include "app/MessageLog.h"
#include "core/BoolVariable.h"
#include "diagnostics/DebugController.h"
#include "diagnostics/DebugTextController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/content/ContentStore.h"
#include "platform/Scene.h"
#include "platform/ui/Toggle.h"
#include "progression/currency/CurrencyData.h"
#include "progression/currency/CurrencyManager.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureSaveController.h"
#include "progression/features/FeatureUnlockListData.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/shop/PurchaseManager.h"
#include "progression/statistics/StatisticsGroupListData.h"
#include "progression/statistics/StatisticsManager.h"
#include "progression/upgrades/UpgradeListData.h"
#include "progression/upgrades/UpgradeManager.h"
#include "session/GameController.h"
#include "session/OptionsPanelController.h"
#include "session/SettingController.h"
#include "session/SettingData.h"
#include "session/ShopPanelController.h"

namespace redoubt {

namespace {

// The controllers take their toggles when they are constructed, so a panel's toggles are made as
// its children before its controller is added.
Toggle* AddToggle(Scene& scene, SceneObject& panel, const char* name) {
  return &scene.CreateObject(name, &panel).AddComponent<Toggle>();
}

}  // namespace

ContentLoadResult Battlefield::Build(Scene& scene, const ContentStore& content, const Clock& clock) {
  ContentLoadResult result;
  // All lookups report into the same result and none returns early, so one failed start can name
  // several missing assets. No pointer may be followed before the check after the last lookup.
  auto* settings = content.Require<SettingData>("settings", result);
  auto* purchaseMultiplier = content.Require<IntVariable>("purchaseMultiplier", result);
  auto* money = content.Require<CurrencyData>("Money", result);
  auto* startingMoney = content.Require<DoubleVariable>("startingMoney", result);
  // The braces fill the flags by position. The bonus toggles further down are listed in the same
  // sequence (resources, experience, loot, ads), so a change here needs the same change there.
  ShopPanelController::Flags flags{content.Require<BoolVariable>("doubleResources", result),
                                   content.Require<BoolVariable>("doubleExperience", result),
                                   content.Require<BoolVariable>("dragToPickUpLoot", result),
                                   content.Require<BoolVariable>("disableAds", result)};
  auto* unlockableFeatures = content.Require<FeatureUnlockListData>("unlockableFeatures", result);
  auto* unlockableItems = content.Require<FeatureUnlockListData>("unlockableItems", result);
  auto* statisticsGroups = content.Require<StatisticsGroupListData>("statisticsGroupsList", result);
  // Leaving here keeps the scene empty, since no object exists yet. Past this point the pointers
  // can be followed, and nothing below adds another problem to the result.
  if (!result.Ok()) return result;

  // The bus first: every other component talks over it.
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  scene.CreateObject("Message Log").AddComponent<MessageLog>();
  scene.CreateObject("Settings").AddComponent<SettingController>(*settings, *purchaseMultiplier);
  // The controller is handed the address of a member, so this Battlefield must not be moved or
  // destroyed while the scene runs.
  scene.CreateObject("Game Controller").AddComponent<GameController>(money, startingMoney, &waveManager, clock);

  // The managers copy their sections out of a loaded save and into every save. Their order is
  // the order they hear each event in: the feature loader keeps the record before the feature
  // manager restores from it, and the shop restores its items once the features are in place.
  SceneObject& managers = scene.CreateObject("Managers");
  scene.CreateObject("Currency Manager", &managers).AddComponent<CurrencyManager>(content.All<CurrencyData>());
  scene.CreateObject("Statistics Manager", &managers).AddComponent<StatisticsManager>(statisticsGroups);
  SceneObject& features = scene.CreateObject("Feature Manager", &managers);
  // The feature manager is given this loader's address below, so the loader is added first and has
  // to stay on the object as long as the manager does.
  auto& featureLoader = features.AddComponent<FeatureLoadController>();
  featureLoader.unlockableFeatures = unlockableFeatures;
  featureLoader.unlockableItems = unlockableItems;
  auto& featureSaver = features.AddComponent<FeatureSaveController>();
  featureSaver.unlockableFeatures = unlockableFeatures;
  featureSaver.unlockableItems = unlockableItems;
  // Loader, saver and manager get the same two lists; giving one of them a different list would
  // make what is saved and what is restored disagree.
  auto& featureManager = features.AddComponent<FeatureManager>();
  featureManager.unlockableFeatures = unlockableFeatures;
  featureManager.unlockableItems = unlockableItems;
  featureManager.featureLoadController = &featureLoader;
  // The list is assigned after AddComponent has returned, so code that runs while the component is
  // being added cannot count on it. The purchase manager below is filled the same way.
  scene.CreateObject("Upgrade Manager", &managers).AddComponent<UpgradeManager>().upgradeLists =
      content.All<UpgradeListData>();
  scene.CreateObject("Purchase Manager", &managers).AddComponent<PurchaseManager>().purchaseList =
      content.All<PurchaseListData>();

  SceneObject& ui = scene.CreateObject("UI");
  SceneObject& options = scene.CreateObject("Options Panel", &ui);
  // Filled by position, with nothing but the order here tying a toggle to its option. Swapping two
  // entries still compiles, and each would then drive the other's option.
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

  // The debug overlay stays findable by its name while its parts are hidden.
  SceneObject& debug = scene.CreateObject("Debug", &ui);
  SceneObject& debugText = scene.CreateObject("Debug Text", &debug);
  // The inner AddComponent is an argument of the outer one, so the Text exists before the
  // controller that receives its address.
  debugText.AddComponent<DebugTextController>(&debugText.AddComponent<Text>());
  auto addButton = [&](const char* name) { return &scene.CreateObject(name, &debug).AddComponent<Button>(); };
  Button* timeScale1 = addButton("1");
  Button* timeScale2 = addButton("2");
  Button* timeScale5 = addButton("5");
  // The controller sits on the parent while the text and buttons it is given are children, so they
  // can be hidden one by one without touching the object that holds the controller.
  debug.AddComponent<DebugController>(&debugText, timeScale1, timeScale2, timeScale5);
  return result;
}

}  // namespace redoubt
