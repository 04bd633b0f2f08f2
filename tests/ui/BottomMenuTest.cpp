/*
 * Checks the two parts of the bottom menu: the container that shows one page at a time, and the
 * list page that fills itself with upgrades and purchases. The container announces on the event
 * bus whether one of its pages shows, and it listens there too, so that another window opening
 * closes its page. The list page fills itself on becoming active: it makes tab buttons once,
 * builds the entries of a tab when that tab is first shown, and afterwards only shows or hides
 * them by their unlock state. Tests therefore set up the data first, activate the page and then
 * look at its entries by tab, group and key.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/shop/PurchaseListItemController.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeGroupData.h"
#include "progression/upgrades/UpgradeListData.h"
#include "progression/upgrades/UpgradeListItemController.h"
#include "tests/ui/BusRecorder.h"
#include "ui/BottomPanelController.h"
#include "ui/TabContainerController.h"

namespace redoubt {
namespace {

// Two pages of one tab container, each with its toggle button.
class TabContainerTest : public ::testing::Test {
 protected:
  // The buttons get no click listener here, so pressing or setting one does not move a page. Tests
  // call ToggleTab themselves and can check the container apart from the buttons.
  TabContainerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    container = &scene.CreateObject("Bottom Menu Bar");
    auto& group = container->AddComponent<ToggleGroup>(true);
    for (int i = 0; i < 2; ++i) {
      pages[i] = &scene.CreateObject("Page", container);
      // Pages start hidden because ToggleTab flips the present state; a page left active would be
      // closed by the first call.
      pages[i]->SetActive(false);
      toggles[i] = &scene.CreateObject("Button", container).AddComponent<Toggle>();
      toggles[i]->SetGroup(&group);
    }
    tabs = &container->AddComponent<TabContainerController>(TabContainerController::Definition{
        .tabPanels = {pages[0], pages[1]}, .tabToggleButtons = {toggles[0], toggles[1]}});
    bus.emplace(std::vector{Event::OnUiWindowOpened, Event::OnUiWindowClosed});
  }

  Scene scene;
  SceneObject* container = nullptr;
  SceneObject* pages[2]{};
  Toggle* toggles[2]{};
  TabContainerController* tabs = nullptr;
  std::optional<BusRecorder> bus;
};

TEST_F(TabContainerTest, ATabFlipsItsPageHidesTheOthersAndTheContainerSaysWhetherAPageShows) {
  tabs->ToggleTab(pages[0]);
  EXPECT_TRUE(pages[0]->ActiveSelf());
  // Going from one page to another raises a second open event but no close, as the menu as a whole
  // never stopped showing. Both events carry the container and not the page.
  tabs->ToggleTab(pages[1]);
  EXPECT_FALSE(pages[0]->ActiveSelf());
  EXPECT_TRUE(pages[1]->ActiveSelf());
  EXPECT_EQ(bus->Objects(Event::OnUiWindowOpened), (std::vector<SceneObject*>{container, container}));
  EXPECT_EQ(bus->Count(Event::OnUiWindowClosed), 0);

  // Calling it again for the visible page hides it. No page is left, so this is the one point
  // where a close is announced.
  tabs->ToggleTab(pages[1]);
  EXPECT_FALSE(pages[1]->ActiveSelf());
  EXPECT_EQ(bus->Objects(Event::OnUiWindowClosed), (std::vector<SceneObject*>{container}));
}

TEST_F(TabContainerTest, OpeningAnyOtherWindowClosesThePageAndTurnsTheButtonsOff) {
  // Set by hand, as no listener links the button to its page in this fixture. It has to be on for
  // the last check to mean something.
  toggles[1]->SetIsOn(true);
  tabs->ToggleTab(pages[1]);
  // The container hears its own open event as well. It has to recognise itself as the sender, or
  // each page would close the moment it opened.
  ASSERT_TRUE(pages[1]->ActiveSelf()) << "its own announcement leaves the page open";

  // A bare object is enough: what counts is that the event names something other than the
  // container.
  SceneObject& options = scene.CreateObject("Options");
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&options)));
  EXPECT_FALSE(pages[0]->ActiveSelf());
  EXPECT_FALSE(pages[1]->ActiveSelf());
  EXPECT_FALSE(toggles[1]->IsOn());
}

// Gives each item a complete cost rule, doubling per step. No test here reads a cost, so the
// numbers are free to change.
StatModifier Doubling() {
  StatModifier modifier;
  modifier.operationType = OperationType::Multiply;
  modifier.valueModifier = 2.0f;
  return modifier;
}

// The list page of the bottom menu over three hand-made lists:
//   "Turret":  "Offence" (cannon, open; laser, locked by laserFeature), "Critical" (crit, locked by
//              critFeature)
//   "Redoubt": "Defence" (armour, locked by armourFeature)
//   "Shop":    "Units" (drone, open)
class BottomPanelControllerTest : public ::testing::Test {
 protected:
  // Fills in all the data before the menu is created. The page stays inactive, so a test can still
  // change unlocks before it first opens.
  BottomPanelControllerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    money.value = &moneyAmount;
    for (UpgradeData* upgrade : {&cannon, &laser, &crit, &armour}) {
      upgrade->label = upgrade->Name();
      upgrade->currency = &money;
      upgrade->baseCost = 10;
      upgrade->costModifier = Doubling();
    }
    // An item is open when it has no conditions. cannon and drone get none, which leaves something
    // to show in the first tab and in the shop.
    laser.featureUnlockConditions = {&laserFeature};
    crit.featureUnlockConditions = {&critFeature};
    armour.featureUnlockConditions = {&armourFeature};
    drone.label = "Drone";
    drone.currency = &money;
    drone.baseCost = 10;
    drone.costModifier = Doubling();
    drone.numberPurchased = &owned;
    drone.purchaseLimit = &limit;
    offence.title = "Offence";
    offence.upgrades = {&cannon, &laser};
    critical.title = "Critical";
    critical.upgrades = {&crit};
    defence.title = "Defence";
    defence.upgrades = {&armour};
    units.title = "Units";
    units.purchases = {&drone};
    turretList.title = "Turret";
    turretList.upgradeGroups = {&offence, &critical};
    redoubtList.title = "Redoubt";
    redoubtList.upgradeGroups = {&defence};
    shopList.title = "Shop";
    shopList.purchaseGroups = {&units};

    // The function runs for each instance made from the template. The title has to be the first
    // child, because a test reads the heading's text from there.
    const SceneObject& heading = scene.CreateTemplate("Heading", [](SceneObject& object) {
      object.GetScene().CreateObject("Title", &object).AddComponent<Text>();
    });
    const SceneObject& upgradeEntry = scene.CreateTemplate(
        "Upgrade Entry", [](SceneObject& object) { object.AddComponent<UpgradeListItemController>(); });
    const SceneObject& purchaseEntry = scene.CreateTemplate(
        "Purchase Entry", [](SceneObject& object) { object.AddComponent<PurchaseListItemController>(); });
    // The toggle sits on the button itself and the text on a child, which is how the tests look
    // them up.
    const SceneObject& tabButton = scene.CreateTemplate("Tab Button", [](SceneObject& object) {
      object.AddComponent<Toggle>();
      object.GetScene().CreateObject("Label", &object).AddComponent<Text>();
    });

    page = &scene.CreateObject("Upgrades Page");
    // Has to come before the menu component is added, so that the first fill happens when a test
    // activates the page.
    page->SetActive(false);
    SceneObject& buttons = scene.CreateObject("Tab Buttons", page);
    SceneObject& scroll = scene.CreateObject("Scroll", page);
    // Entries are created under this object, so its number of children tells how many have been
    // built so far.
    content = &scene.CreateObject("Content", &scroll);
    scrollView = &scroll.AddComponent<ScrollView>();
    // The order of tabContentData is the order of the tabs, and the first one, Turret, is what the
    // page shows on opening.
    menu = &page->AddComponent<BottomPanelController>(BottomPanelController::Definition{
        .listItemGroupHeaderTemplate = &heading,
        .upgradeListItemTemplate = &upgradeEntry,
        .purchaseListItemTemplate = &purchaseEntry,
        .tabButtonTemplate = &tabButton,
        .tabButtonGroup = &buttons.AddComponent<ToggleGroup>(false),
        .tabButtonPanel = &buttons,
        .panelContent = content,
        .scrollRect = scrollView,
        .tabContentData = {&turretList, &redoubtList, &shopList}});
  }

  // The page has to go off first: the fill is tied to becoming active, and setting an active page
  // active again would change nothing.
  void Reopen() {
    page->SetActive(false);
    page->SetActive(true);
  }

  // The lookup uses at, so a misspelt title fails the test instead of quietly adding an empty
  // entry.
  SceneObject* Button(const char* title) { return menu->topTabToggleButtons.at(title); }
  // A heading is stored beside its group's items under the group's own title, hence calls such as
  // ("Turret", "Offence", "Offence"). Items use their asset name and not their label: the purchase
  // labelled "Drone" is found under "drone".
  SceneObject* Element(const char* tab, const char* group, const std::string& key) {
    return menu->subTabs.at(tab).subTabGroups.at(group).subTabGroupListItems.at(key).element;
  }
  bool Shown(const char* tab, const char* group, const std::string& key) {
    return Element(tab, group, key)->ActiveSelf();
  }

  Scene scene;
  DoubleVariable moneyAmount{"moneyAmount"};
  CurrencyData money{"Money"};
  FeatureUnlockData laserFeature{"laserFeature"};
  FeatureUnlockData critFeature{"critFeature"};
  FeatureUnlockData armourFeature{"armourFeature"};
  UpgradeData cannon{"cannon"};
  UpgradeData laser{"laser"};
  UpgradeData crit{"crit"};
  UpgradeData armour{"armour"};
  IntVariable owned{"owned"};
  IntVariable limit{"limit"};
  PurchaseData drone{"drone"};
  UpgradeGroupData offence{"offence"};
  UpgradeGroupData critical{"critical"};
  UpgradeGroupData defence{"defence"};
  PurchaseGroupData units{"units"};
  UpgradeListData turretList{"turretList"};
  UpgradeListData redoubtList{"redoubtList"};
  PurchaseListData shopList{"shopList"};
  SceneObject* page = nullptr;
  SceneObject* content = nullptr;
  ScrollView* scrollView = nullptr;
  BottomPanelController* menu = nullptr;
};

TEST_F(BottomPanelControllerTest, OpeningShowsTheFirstTabWithOnlyUnlockedEntriesAndTheirHeadings) {
  // Becoming active is what creates the tab buttons and fills the first tab; nothing can be looked
  // up before this line.
  page->SetActive(true);
  EXPECT_EQ(Button("Turret")->GetComponentInChildren<Text>()->GetText(), "Turret");
  EXPECT_TRUE(Button("Turret")->GetComponent<Toggle>()->IsOn());
  EXPECT_TRUE(Shown("Turret", "Offence", "Offence"));
  EXPECT_EQ(Element("Turret", "Offence", "Offence")->Children().front()->GetComponent<Text>()->GetText(),
            "<b>Offence</b>");
  EXPECT_TRUE(Shown("Turret", "Offence", "cannon"));
  // The lookup succeeds although laser is locked, so locked entries are built as well and merely
  // kept hidden.
  EXPECT_FALSE(Shown("Turret", "Offence", "laser"));
  EXPECT_FALSE(Shown("Turret", "Critical", "Critical")) << "a group with nothing unlocked has no heading";
  EXPECT_FALSE(Shown("Turret", "Critical", "crit"));
  EXPECT_EQ(Element("Turret", "Offence", "cannon")->GetComponent<UpgradeListItemController>()->upgradeData, &cannon);
  // The tab itself is already registered, but it has no groups until someone switches to it.
  EXPECT_TRUE(menu->subTabs.at("Shop").subTabGroups.empty()) << "other tabs are built when first shown";
}

TEST_F(BottomPanelControllerTest, ATabWithOnlyLockedItemsAppearsOnTheNextPopulateAfterAnUnlock) {
  page->SetActive(true);
  // The button exists from the start and is only hidden, since armour is the tab's single item and
  // is locked.
  EXPECT_FALSE(Button("Redoubt")->ActiveSelf());
  EXPECT_TRUE(Button("Shop")->ActiveSelf());

  // Sets the flag directly and raises no event, so nothing tells the open page about it. The
  // button appears only after the page is opened again.
  armourFeature.unlocked = true;
  EXPECT_FALSE(Button("Redoubt")->ActiveSelf()) << "unlocks are checked when the page opens";
  Reopen();
  EXPECT_TRUE(Button("Redoubt")->ActiveSelf());
  // Two openings with three tabs would give six buttons if they were made each time.
  EXPECT_EQ(menu->topTabToggleButtons.size(), 3u) << "buttons are made once";
}

TEST_F(BottomPanelControllerTest, SwitchingTabsHidesTheOtherTabsEntriesAndScrollsToTheTop) {
  page->SetActive(true);
  // Counted after the first tab was built, hidden entries included, for comparison at the end of
  // the test.
  const std::size_t built = content->Children().size();
  // 0 is the bottom of the list and 1 the top. Moving away from the top first makes the later
  // check for 1 prove that switching tabs scrolls.
  scrollView->SetVerticalNormalizedPosition(0.0f);
  // A real press, because the switch runs through the toggle: its group turns the Turret button
  // off and the menu swaps the entries.
  Button("Shop")->GetComponent<Toggle>()->Press();
  EXPECT_FALSE(Button("Turret")->GetComponent<Toggle>()->IsOn());
  EXPECT_FALSE(Shown("Turret", "Offence", "Offence"));
  EXPECT_FALSE(Shown("Turret", "Offence", "cannon"));
  EXPECT_TRUE(Shown("Shop", "Units", "Units"));
  EXPECT_TRUE(Shown("Shop", "Units", "drone"));
  EXPECT_EQ(Element("Shop", "Units", "drone")->GetComponent<PurchaseListItemController>()->purchaseData, &drone);
  EXPECT_EQ(scrollView->VerticalNormalizedPosition(), 1.0f);

  // Unlocked while another tab is showing. Coming back to Turret is enough to reveal the entry,
  // without closing the page.
  laserFeature.unlocked = true;
  Button("Turret")->GetComponent<Toggle>()->Press();
  EXPECT_FALSE(Shown("Shop", "Units", "drone"));
  EXPECT_TRUE(Shown("Turret", "Offence", "cannon"));
  EXPECT_TRUE(Shown("Turret", "Offence", "laser")) << "an entry follows its unlock when its tab is shown";
  // Switching back added nothing. laser was already built in its hidden state during the first
  // fill and only had to be activated.
  EXPECT_EQ(content->Children().size(), built + 2) << "only the shop's heading and entry were new";
}

// The check works on the list data alone, so the page is never opened here. One unlocked item in
// any group is enough; redoubtList fails because armour, its only item, is locked.
TEST_F(BottomPanelControllerTest, ListsOfOtherKindsHaveNoUnlockedContent) {
  laserFeature.unlocked = true;
  EXPECT_TRUE(BottomPanelController::TabHasUnlockedContent(&turretList));
  EXPECT_FALSE(BottomPanelController::TabHasUnlockedContent(&redoubtList));
  EXPECT_TRUE(BottomPanelController::TabHasUnlockedContent(&shopList));
  // A plain ListData is neither an upgrade list nor a purchase list, so there are no items to look
  // through and the answer is false.
  ListData other{"other"};
  EXPECT_FALSE(BottomPanelController::TabHasUnlockedContent(&other));
}

TEST_F(BottomPanelControllerTest, CloseAllPanelsClosesEveryTabPage) {
  SceneObject& bar = scene.CreateObject("Bottom Menu Bar");
  // The menu is given no pointer to a tab container. Placing its page below the bar that carries
  // one is the only link this test sets up between them.
  page->SetParent(&bar);
  auto& tabs = bar.AddComponent<TabContainerController>(TabContainerController::Definition{.tabPanels = {page}});
  // Opened through the container and not with SetActive, so that the container is the one that
  // showed the page it is then asked to close.
  tabs.ToggleTab(page);
  ASSERT_TRUE(page->ActiveSelf());
  menu->CloseAllPanels();
  EXPECT_FALSE(page->ActiveSelf());
}

}  // namespace
}  // namespace redoubt
