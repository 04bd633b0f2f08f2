/*
 * Drives the back key through whole frames and checks what one press closes: the shown window
 * first, an open bottom menu page when no window is shown, and otherwise nothing. The fixture
 * wires the event manager, panel manager, tab container and back key controller into one scene;
 * tests open windows by event and the page through its button. A press is a flag on the shared
 * input, so it has to be set before the frame that should see it and cleared before the next. A
 * recorder on the event bus shows which closings were announced, for which object and in which
 * order.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/EventManager.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/EngineState.h"
#include "tests/ui/BusRecorder.h"
#include "ui/BackKeyController.h"
#include "ui/PanelController.h"
#include "ui/PanelManager.h"
#include "ui/TabContainerController.h"

namespace redoubt {
namespace {

// The window protocol as the game builds it (panel manager, windows whose first child carries
// the controller and hide animation) beside a bottom menu with one page and its button, and the
// back key over both.
class BackKeyTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  struct Window {
    SceneObject* root;
    SceneObject* content;
  };

  // Creation order matters: each definition takes pointers to what was made before it. The
  // underlay comes before the manager, the page and button before the tab container, and the
  // manager and tabs before the back key controller.
  BackKeyTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& underlay = scene.CreateObject("Underlay");
    underlay.SetActive(false);
    manager = &scene.CreateObject("Panel Manager").AddComponent<PanelManager>(PanelManager::Definition{&underlay});

    bar = &scene.CreateObject("Bottom Menu Bar");
    auto& group = scene.CreateObject("Buttons", bar).AddComponent<ToggleGroup>(true);
    button = &scene.CreateObject("Upgrades Button", bar).AddComponent<Toggle>();
    button->SetGroup(&group);
    page = &scene.CreateObject("Upgrades Page", bar);
    page->SetActive(false);
    tabs = &bar->AddComponent<TabContainerController>(
        TabContainerController::Definition{.tabPanels = {page}, .tabToggleButtons = {button}});
    button->onClick.AddListener([this] { tabs->ToggleTab(page); });

    scene.CreateObject("Back Key")
        .AddComponent<BackKeyController>(BackKeyController::Definition{.panelManager = manager, .bottomMenu = tabs});
    bus.emplace(std::vector{Event::OnUiWindowOpened, Event::OnUiWindowClosed, Event::OnGameResumed});
  }

  // The animator is added before the controller, whose definition points at it. The content starts
  // inactive, so a window stays hidden until Open announces it.
  Window MakeWindow(const char* name, bool pauseGame = false) {
    SceneObject& root = scene.CreateObject(name);
    SceneObject& content = scene.CreateObject("Content", &root);
    auto& animator = content.AddComponent<Animator>(PanelController::WindowAnimation());
    content.AddComponent<PanelController>(PanelController::Definition{.animator = &animator, .pauseGame = pauseGame});
    content.SetActive(false);
    return {&root, &content};
  }

  static void Open(const Window& window) {
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(window.root)));
  }

  // One frame with the key down, as the window's front end sets and clears it, then enough
  // frames for any hide animation to end.
  void PressBack() {
    Input::Current().backWentDown = true;
    scene.RunFrame(0.02f);
    Input::Current().backWentDown = false;
    // 20 frames of 0.02 s make 0.4 s. The flag is already down, so none of them counts as another
    // press.
    for (int i = 0; i < 20; ++i) scene.RunFrame(0.02f);
  }

  Scene scene;
  PanelManager* manager = nullptr;
  SceneObject* bar = nullptr;
  Toggle* button = nullptr;
  SceneObject* page = nullptr;
  TabContainerController* tabs = nullptr;
  // Optional because members are constructed before the constructor body, while the recorder is to
  // start after the event manager exists. Declared after the scene, it is also destroyed before
  // it.
  std::optional<BusRecorder> bus;
};

TEST_F(BackKeyTest, EachPressClosesTheShownWindowThroughItsHideAnimationAndTheWaitingOneComesBack) {
  const Window first = MakeWindow("Missions Window");
  const Window second = MakeWindow("Prestige Window", true);
  Open(first);
  Open(second);

  Input::Current().backWentDown = true;
  // Written out instead of calling PressBack, which would run past the hide animation and miss the
  // state in the middle of it.
  scene.RunFrame(0.02f);
  Input::Current().backWentDown = false;
  EXPECT_TRUE(second.content->ActiveSelf()) << "the window stays while its hide animation plays";
  for (int i = 0; i < 20; ++i) scene.RunFrame(0.02f);
  EXPECT_FALSE(second.content->ActiveSelf());
  // Only the second window is listed: hiding the first one when the second opened was not
  // announced as a closing.
  EXPECT_EQ(bus->Objects(Event::OnUiWindowClosed), (std::vector<SceneObject*>{second.root}));
  EXPECT_EQ(bus->Count(Event::OnGameResumed), 1) << "the pausing window resumed the game";
  EXPECT_TRUE(first.content->ActiveSelf()) << "one press closes one window";
  EXPECT_EQ(manager->OpenPanel(), first.root);

  PressBack();
  EXPECT_FALSE(first.content->ActiveSelf());
  EXPECT_EQ(manager->OpenPanel(), nullptr);
  EXPECT_EQ(bus->Objects(Event::OnUiWindowClosed), (std::vector<SceneObject*>{second.root, first.root}));
}

TEST_F(BackKeyTest, WithNoWindowOpenItClosesTheOpenBottomMenuPageAndTurnsItsButtonOff) {
  ASSERT_TRUE(button->Press());
  ASSERT_TRUE(page->ActiveSelf());
  PressBack();
  EXPECT_FALSE(page->ActiveSelf());
  EXPECT_FALSE(button->IsOn()) << "the next tap on the button opens the page again";
  // The closing names the bar that holds the tab container, not the page.
  EXPECT_EQ(bus->Objects(Event::OnUiWindowClosed), (std::vector<SceneObject*>{bar}))
      << "the camera hears the menu close";

  ASSERT_TRUE(button->Press());
  EXPECT_TRUE(page->ActiveSelf());
}

TEST_F(BackKeyTest, AWindowShownOverTheBottomMenuClosesFirstAndThePageOnTheNextPress) {
  const Window window = MakeWindow("Missions Window");
  Open(window);
  ASSERT_TRUE(button->Press());  // the manager leaves the window shown
  PressBack();
  EXPECT_FALSE(window.content->ActiveSelf());
  EXPECT_TRUE(page->ActiveSelf());
  PressBack();
  EXPECT_FALSE(page->ActiveSelf());
}

TEST_F(BackKeyTest, WithNothingOpenAPressChangesNothing) {
  // Compared with a count taken beforehand, so the check does not depend on what the setup may
  // have recorded.
  const int opened = bus->Count(Event::OnUiWindowOpened);
  PressBack();
  EXPECT_EQ(bus->Count(Event::OnUiWindowClosed), 0);
  EXPECT_EQ(bus->Count(Event::OnUiWindowOpened), opened);
  EXPECT_FALSE(page->ActiveSelf());
}

}  // namespace
}  // namespace redoubt
