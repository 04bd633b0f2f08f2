/*
 * Builds the missions feature in two stages, with a third entry point for templates. The managers
 * stage creates one object carrying the load controller, the save controller and the mission
 * manager, and publishes it through the build links. The interface stage finds that manager again
 * through the link, builds the window's widgets and hands them to the panel controller, then adds
 * a button and a menu page that open it. Both stages request the same named assets and stop before
 * creating objects if the build is not in order. The interface stage looks up the list entry and
 * tab templates by name, so they must be registered first.
 */
#include "progression/missions/MissionModule.h"

#include "core/BoolVariable.h"
#include "core/IntVariable.h"
#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleLinks.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/currency/CurrencyData.h"
#include "progression/missions/MissionContentKinds.h"
#include "progression/missions/MissionListData.h"
#include "progression/missions/MissionListItemController.h"
#include "progression/missions/MissionManager.h"
#include "progression/missions/MissionPanelController.h"
#include "progression/missions/MissionSaveControllers.h"

namespace redoubt {

namespace {

// Takes the scene from the parent, so the template callbacks, which capture just the links, can
// build children without the ModuleBuild.
SceneObject& Child(SceneObject& parent, const char* name) { return parent.GetScene().CreateObject(name, &parent); }

// A reward marker drawn on a button: a small badge with an exclamation mark.
void ShowOn(SceneObject& marker, SceneObject& button) {
  // The marker was created under the manager object; from here on it belongs to the button.
  marker.SetParent(&button, false);
  // A marker that already has children keeps them, so a second call adds no second exclamation
  // mark.
  if (marker.Children().empty()) Child(marker, "Label").AddComponent<Text>("!");
}

}  // namespace

void MissionModule::RegisterContent(ContentRegistry& registry) const { RegisterMissionContentKinds(registry); }

// The callbacks capture the links by reference and run when a template is instantiated, so the
// links must outlive the templates. In return, a select sound set after registration is still
// picked up, because addSelectSound is tested at that later moment.
void MissionModule::RegisterTemplates(ModuleBuild& build) const {
  ModuleLinks& links = build.links;
  build.templates.Register(missionListItemTemplateName, [&links](SceneObject& entry) {
    MissionListItemController::Definition item;
    item.headingText = &Child(entry, "Heading").AddComponent<Text>();
    item.descriptionText = &Child(entry, "Description").AddComponent<Text>();
    item.valueBackgroundImage = &Child(entry, "Reward Background").AddComponent<Image>();
    item.currencyIcon = &Child(entry, "Currency Icon").AddComponent<Image>();
    item.rewardValueText = &Child(entry, "Reward").AddComponent<Text>();
    item.progressSlider = &Child(entry, "Progress").AddComponent<Slider>();
    item.progressSliderText = &Child(entry, "Progress Text").AddComponent<Text>();
    // Last, so it is drawn and hit over the reward it pays.
    SceneObject& collect = Child(entry, "Collect Button");
    Child(collect, "Label").AddComponent<Text>("Collect");
    item.collectRewardButton = &collect.AddComponent<Button>();
    if (links.addSelectSound) links.addSelectSound(collect);
    // The controller is added last because its definition must already point at each widget built
    // above.
    entry.AddComponent<MissionListItemController>(item);
  });
  // The label has no text and the toggle joins no group here; the panel controller receives this
  // template together with the tab group.
  build.templates.Register(missionTabButtonTemplateName, [&links](SceneObject& button) {
    button.AddComponent<Toggle>();
    Child(button, "Label").AddComponent<Text>();
    if (links.addSelectSound) links.addSelectSound(button);
  });
}

// The module keeps no state between stages: each call looks its assets up again, and the manager
// object travels from one stage to the next through build.links.
void MissionModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Managers && stage != SceneStage::Interface) return;
  auto* daily = build.Require<MissionListData>("dailyMissions");
  auto* lifetime = build.Require<MissionListData>("lifetimeMissions");
  auto* allDailyCollected = build.Require<BoolVariable>("allDailyMissionRewardCollected");
  auto* bonus = build.Require<IntVariable>("rewardForCompletingAllDailyMissions");
  auto* stars = build.Require<CurrencyData>("Stars");
  auto* doubleResources = build.Require<BoolVariable>("doubleResources");
  auto* disableAds = build.Require<BoolVariable>("disableAds");
  // Tested after the whole batch, so one missing asset does not keep the others from being
  // requested. Nothing has been created in this stage yet, so leaving here leaves no half-built
  // objects.
  if (!build.Ok()) return;
  if (stage == SceneStage::Managers) {
    // The menu's markers for a reward that is ready: the manager shows them, the window hides
    // them.
    SceneObject& manager = build.CreateObject("Mission Manager");
    // The interface stage depends on this link to reach the MissionManager and its markers.
    build.links.missionManager = &manager;
    // The buttons do not exist at this stage, so both markers start as children of the manager and
    // are handed on later.
    SceneObject& menuPanelMarker = Child(manager, "New Icon Menu Panel");
    SceneObject& hamburgerMarker = Child(manager, "New Icon Hamburger");
    menuPanelMarker.SetActive(false);
    hamburgerMarker.SetActive(false);
    // One definition serves both controllers, so what is saved and what is restored cover the same
    // two lists and the same flag.
    const MissionSaveController::Definition saving{.missionListData = {daily, lifetime},
                                                   .allDailyMissionRewardCollected = allDailyCollected};
    manager.AddComponent<MissionLoadController>(saving);
    manager.AddComponent<MissionSaveController>(saving);
    manager.AddComponent<MissionManager>(MissionManager::Definition{
        .newIconMenuPanel = &menuPanelMarker,
        .newIconHamburger = &hamburgerMarker,
        .dailyMissions = daily,
        .lifetimeMissions = lifetime,
        .allDailyMissionRewardCollected = allDailyCollected,
        .stars = stars,
        .rewardForCompletingAllDailyMissions = bonus,
        .doubleResources = doubleResources,
        .clock = &build.clock});
    return;
  }

  // The manager built at the managers stage of this module: it decides which missions are
  // today's and holds the markers.
  SceneObject* managerObject = build.links.missionManager;
  // Null when the managers stage left no object. The uses of manager below test for that, so the
  // window is still built, just without markers.
  auto* manager = managerObject ? managerObject->GetComponent<MissionManager>() : nullptr;
  SceneObject& root = build.CreateObject("Missions Window");
  build.links.missionsWindow = &root;
  // The window is split in two: the root carries the published link, while this content object
  // holds the widgets and the panel controller and is what gets hidden.
  SceneObject& content = build.CreateObject("Missions Panel", root);
  Child(content, "Title").AddComponent<Text>("Missions");
  SceneObject& tabs = Child(content, "Tab Buttons");
  auto& tabGroup = tabs.AddComponent<ToggleGroup>(false);
  tabs.AddComponent<LayoutGroup>(LayoutDirection::Horizontal, 12.0f);
  // The entries one under the other, scrolled when there are more than the window holds.
  SceneObject& list = Child(content, "Missions");
  auto& scrollView = list.AddComponent<ScrollView>();
  // The entries sit in their own object inside the scroll view, so the list can move as one piece.
  // The panel controller gets this object as panelContent, not the scroll view.
  SceneObject& entries = Child(list, "Entries");
  entries.AddComponent<LayoutGroup>(LayoutDirection::Vertical, 8.0f);
  scrollView.SetContent(&entries);
  SceneObject& completeText = Child(content, "Daily Missions Complete");
  completeText.AddComponent<Text>("All of today's missions are done. New missions tomorrow!");
  SceneObject& claimPanel = Child(content, "Daily Reward Panel");
  auto& rewardText = Child(claimPanel, "Reward").AddComponent<Text>();
  SceneObject& claimObject = Child(claimPanel, "Claim Button");
  Child(claimObject, "Label").AddComponent<Text>("Claim");
  auto& claimButton = claimObject.AddComponent<Button>();
  // No listener is attached here. The panel receives the object rather than its Button.
  SceneObject& adButton = Child(claimPanel, "Ad Button");
  adButton.AddComponent<Button>();
  Child(adButton, "Label").AddComponent<Text>("Watch an ad: x2");
  SceneObject& closeObject = Child(content, "Close Button");
  Child(closeObject, "Label").AddComponent<Text>("X");
  auto& closeButton = closeObject.AddComponent<Button>();
  // Both daily completion parts start hidden, and the panel controller gets pointers to them in
  // its definition.
  completeText.SetActive(false);
  claimPanel.SetActive(false);

  // Created after the widgets, since the definition takes their addresses. The templates are found
  // under the same name constants used in RegisterTemplates, so renaming one there carries over
  // here.
  auto& panel = content.AddComponent<MissionPanelController>(MissionPanelController::Definition{
      .missionListItemTemplate = build.templates.Find(missionListItemTemplateName),
      .tabButtonTemplate = build.templates.Find(missionTabButtonTemplateName),
      .tabButtonGroup = &tabGroup,
      .tabButtonPanel = &tabs,
      .panelContent = &entries,
      .newIconMenuPanel = manager ? manager->newIconMenuPanel : nullptr,
      .newIconHamburger = manager ? manager->newIconHamburger : nullptr,
      .dailyMissionsCompleteText = &completeText,
      .dailyMissionRewardText = &rewardText,
      .dailyMissionsCompleteRewardPanel = &claimPanel,
      .allDailyMissionRewardCollected = allDailyCollected,
      .doubleResources = doubleResources,
      .showAdButton = &adButton,
      .disableAds = disableAds,
      .dailyMissions = daily,
      .lifetimeMissions = lifetime,
      .rewardForCompletingAllDailyMissions = bonus,
      .missionManager = manager,
      .claimButton = &claimButton,
      .closeButton = &closeButton,
      .windows = build.links.windows});
  // The content is hidden where a window service exists to manage it; without one it keeps its
  // active state.
  if (build.links.windows) {
    build.links.windows->MakeWindow(content, false, false);
    content.SetActive(false);
  }

  SceneObject& openButton = build.CreateObject("Missions Button");
  Child(openButton, "Label").AddComponent<Text>("Missions");
  // panel is itself a reference, so the lambda refers to the component and not to a local
  // variable. It stays valid after Build returns, for as long as the component lives.
  openButton.AddComponent<Button>().onClick.AddListener([&panel] { panel.OpenPanel(); });
  // A reward ready shows on the screen's Missions button and on the main menu's Missions entry.
  if (manager && manager->newIconHamburger) ShowOn(*manager->newIconHamburger, openButton);
  // The menu page opens the same panel as the button. Its marker is passed along as a pointer,
  // null without a manager, and is not moved to another parent here.
  build.links.menuPages.push_back(MenuPage{.title = "Missions",
                                           .open = [&panel] { panel.OpenPanel(); },
                                           .marker = manager ? manager->newIconMenuPanel : nullptr});
  // ShowOn labels the other marker; this one does not go through it, so it gets its exclamation
  // mark here under the same test for existing children.
  if (manager && manager->newIconMenuPanel && manager->newIconMenuPanel->Children().empty()) {
    Child(*manager->newIconMenuPanel, "Label").AddComponent<Text>("!");
  }
}

}  // namespace redoubt
