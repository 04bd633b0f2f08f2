/*
 * Supplies the interface's content reader, its object templates and the scene objects of the
 * screen. The templates are registered by name and looked up again in Build, so RegisterTemplates
 * has to run first. Build works in two stages: Collaborators publishes the window service and the
 * select-sound hook through build.links, and Interface, which uses that window service, creates
 * the screen itself. Widgets are made before the controllers that receive their addresses. The
 * order of creation also settles what is drawn over what.
 */
#include "ui/UiModule.h"

#include <vector>

#include "battle/attackers/waves/AttackerSpawnerData.h"
#include "battle/combat/SoundData.h"
#include "battle/weapons/CameraController.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/ListData.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/Animator.h"
#include "platform/CameraView.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/currency/CurrencyData.h"
#include "progression/currency/CurrencyTextController.h"
#include "progression/missions/MissionData.h"
#include "progression/research/ResearchListItemController.h"
#include "progression/research/ResearchListItemGroupHeadingController.h"
#include "progression/shop/PurchaseListItemController.h"
#include "progression/upgrades/MultiplierController.h"
#include "progression/upgrades/UpgradeListItemController.h"
#include "session/SettingData.h"
#include "ui/BackKeyController.h"
#include "ui/BottomPanelController.h"
#include "ui/BottomPanelData.h"
#include "ui/BottomToggleButtonController.h"
#include "ui/ButtonController.h"
#include "ui/FeedbackSoundsController.h"
#include "ui/FloatingMessageController.h"
#include "ui/FloatingTextController.h"
#include "ui/FloatingTextManager.h"
#include "ui/ListItemAnimationBehavior.h"
#include "ui/PanelController.h"
#include "ui/PanelManager.h"
#include "ui/SelectSoundsController.h"
#include "ui/TabContainerController.h"
#include "ui/Windows.h"
#include "ui/ToggleButtonController.h"

namespace redoubt {

namespace {

// The name is more than a label: ScreenLayout finds an object's box by its path of names, so an
// object renamed here without its layout key can end up with the default box that fills its
// parent.
SceneObject& Child(SceneObject& parent, const char* name) { return parent.GetScene().CreateObject(name, &parent); }

// The definition is built on the first call and shared by every later one. The trigger "List Item
// Flash" leads to Flash, which lasts 0.2 and then returns to Normal through nextState, so nothing
// has to end the flash.
std::shared_ptr<const AnimatorDefinition> ListItemAnimation() {
  static const auto animation = std::make_shared<const AnimatorDefinition>(AnimatorDefinition{
      .defaultState = "Normal",
      .states = {{.name = "Normal", .clipLength = 1.0f, .loop = true},
                 {.name = "Flash", .clipLength = 0.2f, .nextState = "Normal"}},
      .transitions = {{.to = "Flash", .trigger = "List Item Flash"}}});
  return animation;
}

// Shared between calls like the list item animation. It lists no transitions, so the definition
// itself offers no way from one state to the other: the critical variant has to be chosen by its
// state name.
std::shared_ptr<const AnimatorDefinition> FloatingTextAnimation() {
  static const auto animation = std::make_shared<const AnimatorDefinition>(AnimatorDefinition{
      .defaultState = FloatingTextController::popAndFadeState,
      .states = {{.name = FloatingTextController::popAndFadeState, .clipLength = 0.3f},
                 {.name = FloatingTextController::popAndFadeCriticalState, .clipLength = 0.45f}}});
  return animation;
}

// The widgets every priced entry shows, and its flash on a purchase.
PricedListItemController::Definition PricedEntry(SceneObject& entry, IntVariable* purchaseMultiplier,
                                                 SoundData* purchaseSound) {
  auto& animator = entry.AddComponent<Animator>(ListItemAnimation());
  // The callback returned at the end refers to this component, which sits on the same entry as the
  // controller that will receive the callback.
  auto& flash = entry.AddComponent<ListItemAnimationBehavior>(
      ListItemAnimationBehavior::Definition{.listItemAnimator = &animator, .purchaseSound = purchaseSound});
  SceneObject& newIcon = Child(entry, "New");
  newIcon.SetActive(false);
  // Drawn in child order: the price's background first, its coin and amount over it.
  auto& priceBackground = Child(entry, "Price Background").AddComponent<Image>();
  auto& currencyIcon = Child(entry, "Currency Icon").AddComponent<Image>();
  // A braced list is evaluated in order, so these texts are created as Heading, Description,
  // Price, Change, after the two images above. Creating the images inside this list, after the
  // texts, would put the price's background over its amount.
  return {.headingText = &Child(entry, "Heading").AddComponent<Text>(),
          .descriptionText = &Child(entry, "Description").AddComponent<Text>(),
          .priceText = &Child(entry, "Price").AddComponent<Text>(),
          .valueChangeText = &Child(entry, "Change").AddComponent<Text>(),
          .priceBackgroundImage = &priceBackground,
          .currencyIcon = &currencyIcon,
          .purchaseMultiplier = purchaseMultiplier,
          .newIcon = &newIcon,
          .listItemAnimationBehavior = [&flash] { flash.OnButtonClicked(); }};
}

}  // namespace

std::string_view UiModule::Name() const { return "ui"; }

void UiModule::RegisterContent(ContentRegistry& registry) const {
  // The list read here supplies the tabs of the upgrades page: Build passes it on to
  // BottomPanelController unchanged.
  registry.Register<BottomPanelData>("BottomPanelData", [](BottomPanelData& menu, ContentReader& reader) {
    menu.tabContentData = reader.GetRefList<ListData>("tabContentData");
  });
}

void UiModule::RegisterTemplates(ModuleBuild& build) const {
  // These pointers are captured by value in the lambdas below, since a lambda may run after this
  // method has returned. Entries made from the templates therefore share one multiplier and one
  // set of sounds.
  IntVariable* purchaseMultiplier = build.content.Find<IntVariable>("purchaseMultiplier");
  SoundData* buttonSound = build.content.Find<SoundData>("buttonSelectSound");
  SoundData* toggleSound = build.content.Find<SoundData>("toggleSelectSound");
  SoundData* purchaseSound = build.content.Find<SoundData>("purchaseSound");
  // An entry's buy button clicks as every other button does.
  const auto clicking = [buttonSound](Button& button) {
    // Added here because the walk of SelectSoundsController happens once, on its first frame, and
    // does not reach entries made afterwards. If the walk does meet such a button, the controller
    // added here makes it skip the button.
    button.Object().AddComponent<ButtonController>(
        ButtonController::Definition{.button = &button, .selectSoundData = buttonSound});
    // Returning the pointer lets a button be created, given its sound and stored in a definition
    // in one expression.
    return &button;
  };

  build.templates.Register(listItemGroupHeaderTemplateName, [clicking](SceneObject& heading) {
    auto& title = Child(heading, "Title").AddComponent<Text>();
    // Shown by the headings of tiered research groups only.
    SceneObject& info = Child(heading, "Info Button");
    Child(info, "Label").AddComponent<Text>("i");
    auto& button = *clicking(info.AddComponent<Button>());
    info.SetActive(false);
    heading.AddComponent<ResearchListItemGroupHeadingController>(ResearchListItemGroupHeadingController::Definition{
        .descriptionText = &title, .openInfoPanelButton = &button});
  });
  build.templates.Register(upgradeListItemTemplateName, [purchaseMultiplier, purchaseSound, clicking](SceneObject& entry) {
    // PricedEntry creates its children first, so the button that follows becomes the last child
    // and is drawn over the shared widgets. The purchase and research entries keep the same order.
    UpgradeListItemController::Definition definition{.entry = PricedEntry(entry, purchaseMultiplier, purchaseSound)};
    definition.upgradeButton = clicking(Child(entry, "Upgrade Button").AddComponent<Button>());
    entry.AddComponent<UpgradeListItemController>(definition);
  });
  build.templates.Register(purchaseListItemTemplateName, [purchaseMultiplier, purchaseSound, clicking](SceneObject& entry) {
    PurchaseListItemController::Definition definition{.entry = PricedEntry(entry, purchaseMultiplier, purchaseSound)};
    definition.purchaseButtoon = clicking(Child(entry, "Purchase Button").AddComponent<Button>());
    entry.AddComponent<PurchaseListItemController>(definition);
  });
  build.templates.Register(researchListItemTemplateName, [purchaseMultiplier, purchaseSound, clicking](SceneObject& entry) {
    ResearchListItemController::Definition definition{.entry = PricedEntry(entry, purchaseMultiplier, purchaseSound)};
    definition.researchButton = clicking(Child(entry, "Research Button").AddComponent<Button>());
    // The progress text hangs under the slider's object and not under the entry, so its layout
    // path ends in "Progress Slider/Progress Text".
    SceneObject& progress = Child(entry, "Progress Slider");
    definition.progressSlider = &progress.AddComponent<Slider>();
    definition.progressSliderText = &Child(progress, "Progress Text").AddComponent<Text>();
    entry.AddComponent<ResearchListItemController>(definition);
  });
  build.templates.Register(tabButtonTemplateName, [toggleSound](SceneObject& button) {
    auto& toggle = button.AddComponent<Toggle>();
    auto& label = Child(button, "Label").AddComponent<Text>();
    // The colours stay at the Definition's defaults: white when off and (1, 0.8, 0.2) when on. No
    // group is set here; the page's controller receives the group separately as tabButtonGroup.
    button.AddComponent<ToggleButtonController>(
        ToggleButtonController::Definition{.labelText = &label, .toggle = &toggle, .selectSoundData = toggleSound});
  });
  build.templates.Register(floatingTextTemplateName, [](SceneObject& floating) {
    auto& text = floating.AddComponent<Text>();
    // Created before the icon so that the shadow is drawn beneath it.
    auto& iconShadow = Child(floating, "Icon Shadow").AddComponent<Image>();
    auto& icon = Child(floating, "Icon").AddComponent<Image>();
    auto& animator = floating.AddComponent<Animator>(FloatingTextAnimation());
    floating.AddComponent<FloatingTextController>(FloatingTextController::Definition{
        .text = &text, .icon = &icon, .iconShadow = &iconShadow, .animator = &animator});
  });
}

void UiModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Collaborators) {
    // Published in this stage because the Interface stage below reads the link and calls
    // MakeWindow on it without a null test.
    build.links.windows = &build.Keep<Windows>();
    SoundData* buttonSound = build.content.Find<SoundData>("buttonSelectSound");
    SoundData* toggleSound = build.content.Find<SoundData>("toggleSelectSound");
    // The sounds are captured by value because the hook is called after Build has returned. It
    // treats just the object it is given, not its children, and a second call for the same object
    // adds nothing.
    build.links.addSelectSound = [buttonSound, toggleSound](SceneObject& object) {
      SelectSoundsController::Bind(object, buttonSound, toggleSound);
    };
  }
  if (stage != SceneStage::Interface) return;
  SettingData* settings = build.Require<SettingData>("settings");
  BottomPanelData* menu = build.Require<BottomPanelData>("bottomMenu");
  CurrencyData* money = build.Require<CurrencyData>("Money");
  IntVariable* purchaseMultiplier = build.Require<IntVariable>("purchaseMultiplier");
  // The settings and the menu are dereferenced further down without a null test, so this check has
  // to stay ahead of that code. When it fails, no part of the interface is created by this stage.
  if (!build.Ok()) return;

  // The amount of money at the top of the screen, with the coin the loot flies to.
  SceneObject& moneyDisplay = build.CreateObject("Money Display");
  build.CreateObject("Icon", moneyDisplay).AddComponent<Image>(Sprite{"Coin"});
  auto& amount = build.CreateObject("Amount", moneyDisplay).AddComponent<Text>();
  amount.SetColor(Color{1.0f, 0.86f, 0.3f, 1.0f});
  amount.Object().AddComponent<CurrencyTextController>(
      CurrencyTextController::Definition{.text = &amount, .currency = money});

  // Beside the money: a tap holds the battle in the pause window, which pauses as every window does.
  SceneObject& pauseButton = build.CreateObject("Pause Button");
  build.CreateObject("Label", pauseButton).AddComponent<Text>("<b>II</b>");
  // The listener is attached only further down, because it needs the pause panel, which does not
  // exist yet.
  Button& pauseTap = pauseButton.AddComponent<Button>();

  // The bar: its buttons open and close its pages, and the upgrade and shop lists are one page.
  SceneObject& bar = build.CreateObject("Bottom Menu Bar");
  SceneObject& buttons = build.CreateObject("Bottom Menu Buttons", bar);
  auto& buttonGroup = buttons.AddComponent<ToggleGroup>(true);
  SceneObject& upgradesButton = build.CreateObject("Upgrades Button", buttons);
  auto& upgradesToggle = upgradesButton.AddComponent<Toggle>();
  upgradesToggle.SetGroup(&buttonGroup);
  auto& upgradesLabel = build.CreateObject("Label", upgradesButton).AddComponent<Text>("Upgrades");
  SoundData* toggleSound = build.content.Find<SoundData>("toggleSelectSound");
  upgradesButton.AddComponent<BottomToggleButtonController>(BottomToggleButtonController::Definition{
      .button = {.labelText = &upgradesLabel, .toggle = &upgradesToggle, .selectSoundData = toggleSound}});

  SceneObject& page = build.CreateObject("Upgrades Page", bar);
  // The page starts closed; the click listener on the Upgrades button opens it through ToggleTab.
  page.SetActive(false);
  SceneObject& tabButtons = build.CreateObject("Tab Buttons", page);
  auto& tabGroup = tabButtons.AddComponent<ToggleGroup>(false);
  tabButtons.AddComponent<LayoutGroup>(LayoutDirection::Horizontal, 8.0f);
  SceneObject& multiplier = build.CreateObject("Multiplier Button", page);
  auto& multiplierLabel = build.CreateObject("Label", multiplier).AddComponent<Text>("x1");
  auto& multiplierController = multiplier.AddComponent<MultiplierController>(
      MultiplierController::Definition{.purchaseMultiplier = purchaseMultiplier, .buttonText = &multiplierLabel});
  // This button gets no ButtonController here, so its select sound comes from the
  // SelectSoundsController created at the end of this method.
  multiplier.AddComponent<Button>().onClick.AddListener([&multiplierController] {
    multiplierController.ToggleMultiplier();
  });
  SceneObject& scroll = build.CreateObject("Scroll View", page);
  auto& scrollView = scroll.AddComponent<ScrollView>();
  SceneObject& content = build.CreateObject("Panel Content", scroll);
  content.AddComponent<LayoutGroup>(LayoutDirection::Vertical, 8.0f);
  scrollView.SetContent(&content);
  // The templates are looked up by the names under which RegisterTemplates stored them. The info
  // panel is read from build.links at this moment, so whatever sets that link has to run earlier.
  page.AddComponent<BottomPanelController>(BottomPanelController::Definition{
      .listItemGroupHeaderTemplate = build.templates.Find(listItemGroupHeaderTemplateName),
      .upgradeListItemTemplate = build.templates.Find(upgradeListItemTemplateName),
      .purchaseListItemTemplate = build.templates.Find(purchaseListItemTemplateName),
      .researchListItemTemplate = build.templates.Find(researchListItemTemplateName),
      .tabButtonTemplate = build.templates.Find(tabButtonTemplateName),
      .tabButtonGroup = &tabGroup,
      .tabButtonPanel = &tabButtons,
      .panelContent = &content,
      .scrollRect = &scrollView,
      .infoPanel = build.links.researchInfoPanel,
      .tabContentData = menu->tabContentData});
  auto& tabs = bar.AddComponent<TabContainerController>(
      TabContainerController::Definition{.tabPanels = {&page}, .tabToggleButtons = {&upgradesToggle}});
  // Bound to the click and not to onValueChanged: the container itself turns the button off when
  // another window opens, and that change of value must not flip the page again.
  upgradesToggle.onClick.AddListener([&tabs, &page] { tabs.ToggleTab(&page); });
  SceneObject& underlay = build.CreateObject("Modal Window Underlay");
  underlay.SetActive(false);
  // The interface is drawn in child order. The underlay comes after the bar, so a window's
  // dimming lies over the bar (and takes its taps) as over the rest of the screen; the windows
  // the modules before this one built go after the underlay, so it lies under them.
  if (SceneObject* ui = underlay.Parent()) {
    // The windows are collected first and moved afterwards, because moving one changes the very
    // child list this loop walks.
    std::vector<SceneObject*> windows;
    for (SceneObject* child : ui->Children()) {
      // Only siblings created before the underlay need moving; later ones already lie over it.
      if (child == &underlay) break;
      // A window is recognised by its shape: a root whose first child carries a PanelController.
      // The money display, whose first child is an icon with just an Image, does not match and
      // stays under the underlay.
      if (!child->Children().empty() && child->Children().front()->GetComponent<PanelController>()) {
        windows.push_back(child);
      }
    }
    // Detaching and attaching again puts each window at the end of the child list, in the order
    // collected. For example, children A, Money Display, B, Bottom Menu Bar, Underlay, with A and
    // B windows, become Money Display, Bottom Menu Bar, Underlay, A, B.
    for (SceneObject* window : windows) {
      window->SetParent(nullptr, false);
      window->SetParent(ui, false);
    }
  }
  auto& panelManager =
      build.CreateObject("Panel Manager").AddComponent<PanelManager>(PanelManager::Definition{&underlay});

  // Created after the underlay, so it lies over it without being moved. It has the same shape as
  // the other windows: a root with the window itself as first child.
  SceneObject& pauseRoot = build.CreateObject("Pause Panel");
  SceneObject& pauseWindow = build.CreateObject("Pause Window", pauseRoot);
  build.CreateObject("Title", pauseWindow).AddComponent<Text>("Paused");
  IWindows* windows = build.links.windows;
  windows->MakeWindow(pauseWindow, true, false);
  // Only the window is hidden, and only once MakeWindow has set it up; its root stays active.
  pauseWindow.SetActive(false);
  SceneObject& resume = build.CreateObject("Resume Button", pauseWindow);
  build.CreateObject("Label", resume).AddComponent<Text>("Resume");
  // The local pointer windows is captured by value because it ends with this method, while
  // pauseWindow refers to an object that belongs to the scene.
  resume.AddComponent<Button>().onClick.AddListener([windows, &pauseWindow] { windows->Close(pauseWindow); });
  // The tap does not open the window directly: it announces the pause root, not the window inside
  // it, on the event bus. The tab container handles the same event, so an open upgrades page
  // closes as well.
  pauseTap.onClick.AddListener([&pauseRoot] {
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&pauseRoot)));
  });

  // The back key works with both the panel manager and the tab container, so it can be created
  // only after them.
  build.CreateObject("Back Key")
      .AddComponent<BackKeyController>(BackKeyController::Definition{.panelManager = &panelManager, .bottomMenu = &tabs});

  // One template serves both the texts over the battlefield and the floating messages, so a change
  // to it shows in both.
  const SceneObject* floatingText = build.templates.Find(floatingTextTemplateName);
  SceneObject& floatingTexts = build.CreateObject("Floating Texts");
  // Over the battlefield: the texts stand at world positions and rise in their own units.
  floatingTexts.SetLocalScale({kWorldTextScale, kWorldTextScale, 1.0f});
  floatingTexts.AddComponent<FloatingTextManager>(
      FloatingTextManager::Definition{.floatingTextTemplate = floatingText, .settingData = settings});
  build.links.floatingTexts = &floatingTexts;
  build.CreateObject("Floating Messages")
      .AddComponent<FloatingMessageController>(FloatingMessageController::Definition{floatingText});

  // Obtained through Keep and not made as a local, because the camera controller and build.links
  // hold its address after this method returns.
  CameraView& view = build.Keep<CameraView>();
  view.orthographicSize = settings->CameraZoom();
  // The starting view shows the whole spawn ring, with room for an attacker and its loot on it,
  // in the part of the screen the top bar and the bottom menu's buttons leave free.
  const auto* spawner = build.content.Find<AttackerSpawnerData>("attackerSpawner");
  // The object gets no component here: it matters for the box the screen layout gives it, which
  // marks the free part of the screen for the camera.
  const SceneObject& battleView = build.CreateObject("Battle View");
  // The framed radius is the spawner's radius plus the margin, so a radius of 10 gives 10 +
  // framingMargin. Without spawner data it is 0. The bar is passed too, so this has to follow its
  // creation.
  build.CreateObject("Main Camera")
      .AddComponent<CameraController>(CameraController::Definition{
          .mainCamera = &view,
          .settingData = settings,
          .bottomMenuBar = &bar,
          .framedRadius = spawner ? spawner->radius + CameraController::framingMargin : 0.0f,
          .freeArea = &battleView});
  build.links.mainCamera = &view;

  // The list is a snapshot taken now: a mission added to the content later would not be in it.
  std::vector<MissionData*> missions;
  for (MissionData* mission : build.content.All<MissionData>()) missions.push_back(mission);
  // These sounds are looked up with Find after the Ok check above, so a missing one does not stop
  // the rest of the interface from being built.
  build.CreateObject("Feedback Sounds")
      .AddComponent<FeedbackSoundsController>(FeedbackSoundsController::Definition{
          .levelUpSound = build.content.Find<SoundData>("levelUpSound"),
          .rewardCollectedSound = build.content.Find<SoundData>("rewardCollectedSound"),
          .missionDoneSound = build.content.Find<SoundData>("missionDoneSound"),
          .missions = missions});

  // Every other button and toggle of the interface, once all of it is built.
  build.CreateObject("Select Sounds")
      .AddComponent<SelectSoundsController>(SelectSoundsController::Definition{
          .buttonSelectSound = build.content.Find<SoundData>("buttonSelectSound"), .toggleSelectSound = toggleSound});
}

}  // namespace redoubt
