#include <gtest/gtest.h>

#include <optional>

#include "core/EventManager.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/ui/BusRecorder.h"
#include "ui/PanelController.h"
#include "ui/PanelManager.h"

namespace redoubt {
namespace {

// A panel manager with its underlay, and windows built as the game builds them: a root whose
// first child carries the controller and the hide animation.
class PanelManagerTest : public ::testing::Test {
 protected:
  // Events, OpenPanel and PanelQueue deal in the root, while showing and hiding switch the
  // content. Comparing the manager's answers with the content would fail.
  struct Window {
    SceneObject* root;
    SceneObject* content;
    PanelController* panel;
  };

  PanelManagerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // The underlay starts inactive, so finding it active later proves that a window switched it
    // on.
    underlay = &scene.CreateObject("Underlay");
    underlay->SetActive(false);
    manager = &scene.CreateObject("Panel Manager").AddComponent<PanelManager>(PanelManager::Definition{underlay});
    // Emplaced last, when the event manager it subscribes to already exists.
    bus.emplace(std::vector{Event::OnGamePaused, Event::OnGameResumed, Event::OnUiWindowOpened, Event::OnUiWindowClosed});
  }

  Window MakeWindow(const char* name, bool pauseGame = false, bool removeOtherQueuedPanels = false) {
    SceneObject& root = scene.CreateObject(name);
    // The content must be the first child of the root, since that is where the controller is
    // looked for.
    SceneObject& content = scene.CreateObject("Content", &root);
    auto& animator = content.AddComponent<Animator>(PanelController::WindowAnimation());
    auto& panel = content.AddComponent<PanelController>(PanelController::Definition{
        .animator = &animator, .pauseGame = pauseGame, .removeOtherQueuedPanels = removeOtherQueuedPanels});
    // Only the content is switched off; the root stays active, and opening the window has to
    // switch the content on.
    content.SetActive(false);
    return {&root, &content, &panel};
  }

  static void Open(const Window& window) {
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(window.root)));
  }

  // Long enough for every hide animation to end.
  void RunHide() {
    // Twenty frames of 0.02 s make 0.4 s.
    for (int i = 0; i < 20; ++i) scene.RunFrame(0.02f);
  }

  Scene scene;
  SceneObject* underlay = nullptr;
  PanelManager* manager = nullptr;
  // Optional because the recorder cannot be built before the constructor body has made the event
  // manager. Declared after the scene, it is destroyed first and unsubscribes while the scene
  // still exists.
  std::optional<BusRecorder> bus;
};

TEST_F(PanelManagerTest, ASecondWindowHidesTheFirstAndClosingItBringsTheFirstBack) {
  const Window first = MakeWindow("First");
  const Window second = MakeWindow("Second");
  Open(first);
  EXPECT_TRUE(first.content->ActiveSelf());
  EXPECT_TRUE(underlay->ActiveSelf());
  Open(second);
  EXPECT_FALSE(first.content->ActiveSelf());
  EXPECT_TRUE(second.content->ActiveSelf());
  EXPECT_EQ(manager->OpenPanel(), second.root);
  // The queue holds the windows in opening order, with the shown one last, so the first is still
  // there to come back to.
  EXPECT_EQ(manager->PanelQueue(), (std::vector<SceneObject*>{first.root, second.root}));

  second.content->SetLocalScale({0.5f, 0.5f, 1.0f});  // where the hide animation leaves it
  second.panel->Close();
  EXPECT_TRUE(second.content->ActiveSelf()) << "the window stays until its hide animation ends";
  RunHide();
  EXPECT_FALSE(second.content->ActiveSelf());
  // The scale must be reset on hiding, or the window would open at half size next time.
  EXPECT_EQ(second.content->LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
  // The closed event names the root, not the content that carries the controller.
  EXPECT_EQ(bus->Objects(Event::OnUiWindowClosed), (std::vector<SceneObject*>{second.root}));
  EXPECT_TRUE(first.content->ActiveSelf());
  EXPECT_EQ(manager->OpenPanel(), first.root);
  EXPECT_TRUE(underlay->ActiveSelf());

  first.panel->Close();
  RunHide();
  EXPECT_FALSE(first.content->ActiveSelf());
  EXPECT_EQ(manager->OpenPanel(), nullptr);
  EXPECT_TRUE(manager->PanelQueue().empty());
  EXPECT_FALSE(underlay->ActiveSelf());
}

// Three open: closing the newest brings back the oldest, which is then the one shown, and the
// middle one comes back after it; each time exactly one window's content is on screen.
TEST_F(PanelManagerTest, WithThreeOpenEachCloseShowsTheOldestWaitingWindow) {
  const Window welcome = MakeWindow("Welcome");
  const Window prestige = MakeWindow("Prestige", true);
  const Window advertisement = MakeWindow("Advertisement", true);
  Open(welcome);
  Open(prestige);
  Open(advertisement);

  advertisement.panel->Close();
  RunHide();
  EXPECT_EQ(manager->OpenPanel(), welcome.root);
  EXPECT_TRUE(welcome.content->ActiveSelf());
  EXPECT_FALSE(prestige.content->ActiveSelf());
  EXPECT_EQ(manager->PanelQueue(), (std::vector<SceneObject*>{prestige.root, welcome.root}));

  welcome.panel->Close();
  RunHide();
  EXPECT_EQ(manager->OpenPanel(), prestige.root);
  EXPECT_TRUE(prestige.content->ActiveSelf());
  EXPECT_TRUE(underlay->ActiveSelf());
}

TEST_F(PanelManagerTest, CloseIsTakenOnlyFromAShownIdleWindow) {
  const Window window = MakeWindow("Options");
  window.panel->Close();  // not shown
  RunHide();
  // A refused close sends no event at all, even after the time a hide would take.
  EXPECT_EQ(bus->Count(Event::OnUiWindowClosed), 0);

  Open(window);
  window.panel->Close();
  // The second Close falls 0.1 s into the hide. The window must still be gone 0.2 s after the
  // first Close, and the final count shows that the second sent no event of its own.
  scene.RunFrame(0.1f);
  window.panel->Close();  // while it hides: the animation is not restarted
  scene.RunFrame(0.1f);
  EXPECT_FALSE(window.content->ActiveSelf());
  RunHide();
  EXPECT_EQ(bus->Count(Event::OnUiWindowClosed), 1);
}

// One pause for as long as any pausing window is shown or waits behind another: a pausing
// window opened over one (an advertisement over the prestige window) and closed again must not
// let the battle run behind the first.
TEST_F(PanelManagerTest, TheBattleStaysPausedWhileAnyPausingWindowIsShownOrWaiting) {
  const Window prestige = MakeWindow("Prestige", true);
  const Window advertisement = MakeWindow("Advertisement", true);
  const Window statistics = MakeWindow("Statistics");
  Open(prestige);
  EXPECT_EQ(bus->Count(Event::OnGamePaused), 1);
  Open(advertisement);
  advertisement.panel->Close();
  RunHide();
  EXPECT_EQ(bus->Count(Event::OnGamePaused), 1);
  EXPECT_EQ(bus->Count(Event::OnGameResumed), 0) << "the prestige window still holds the battle";
  EXPECT_EQ(manager->OpenPanel(), prestige.root);
  EXPECT_TRUE(prestige.content->ActiveSelf());

  // Closed while it waits behind a window that does not pause: it closes at once, leaves the
  // queue and the battle resumes; the shown window stays.
  Open(statistics);
  EXPECT_FALSE(prestige.content->ActiveSelf());
  prestige.panel->Close();
  EXPECT_EQ(bus->Objects(Event::OnUiWindowClosed),
            (std::vector<SceneObject*>{advertisement.root, prestige.root}));
  EXPECT_EQ(bus->Count(Event::OnGameResumed), 1);
  EXPECT_EQ(manager->PanelQueue(), (std::vector<SceneObject*>{statistics.root}));
  EXPECT_TRUE(statistics.content->ActiveSelf());

  statistics.panel->Close();
  RunHide();
  EXPECT_FALSE(prestige.content->ActiveSelf()) << "a closed window never comes back";
  EXPECT_EQ(bus->Count(Event::OnGameResumed), 1) << "a window that does not pause never resumes";
  EXPECT_EQ(bus->Count(Event::OnGamePaused), 1);
  EXPECT_FALSE(underlay->ActiveSelf());
}

// The Redoubt's fall closes the level-up window and opens the prestige window at once: the
// window still hiding must end its close, not wait in the queue to come back.
TEST_F(PanelManagerTest, AWindowStillHidingWhenAnotherOpensEndsItsCloseAndNeverComesBack) {
  const Window levelUp = MakeWindow("Level Up");
  const Window prestige = MakeWindow("Prestige", true);
  Open(levelUp);
  levelUp.panel->Close();
  Open(prestige);
  EXPECT_FALSE(levelUp.content->ActiveSelf());
  EXPECT_EQ(bus->Objects(Event::OnUiWindowClosed), (std::vector<SceneObject*>{levelUp.root}));
  EXPECT_EQ(manager->PanelQueue(), (std::vector<SceneObject*>{prestige.root}));
  EXPECT_TRUE(prestige.content->ActiveSelf());

  prestige.panel->Close();
  RunHide();
  EXPECT_FALSE(levelUp.content->ActiveSelf());
  EXPECT_EQ(manager->OpenPanel(), nullptr);
  EXPECT_FALSE(underlay->ActiveSelf());

  // Opened again later, it stays open: the hide it was cut off in does not end over it.
  Open(levelUp);
  RunHide();
  EXPECT_TRUE(levelUp.content->ActiveSelf());
  EXPECT_EQ(bus->Count(Event::OnUiWindowClosed), 2);
}

TEST_F(PanelManagerTest, AWindowThatRemovesTheOthersLeavesNothingToComeBack) {
  const Window first = MakeWindow("First");
  const Window second = MakeWindow("Second");
  const Window offline = MakeWindow("Offline Rewards", false, true);
  Open(first);
  Open(second);
  Open(offline);
  EXPECT_EQ(manager->PanelQueue(), (std::vector<SceneObject*>{offline.root})) << "it is the one shown";
  EXPECT_EQ(manager->OpenPanel(), offline.root);
  EXPECT_FALSE(first.content->ActiveSelf());
  EXPECT_FALSE(second.content->ActiveSelf());

  // Still a window of the queue: one opened over it hides it, and it comes back after.
  const Window prestige = MakeWindow("Prestige", true);
  Open(prestige);
  EXPECT_FALSE(offline.content->ActiveSelf());
  prestige.panel->Close();
  RunHide();
  EXPECT_TRUE(offline.content->ActiveSelf());

  const int opened = bus->Count(Event::OnUiWindowOpened);
  offline.panel->Close();
  RunHide();
  EXPECT_EQ(bus->Count(Event::OnUiWindowOpened), opened) << "nothing is opened again";
  EXPECT_FALSE(first.content->ActiveSelf());
  EXPECT_FALSE(second.content->ActiveSelf());
  EXPECT_EQ(manager->OpenPanel(), nullptr);
  EXPECT_FALSE(underlay->ActiveSelf());
}

TEST_F(PanelManagerTest, ObjectsWithoutAWindowControllerAreIgnored) {
  SceneObject& tabs = scene.CreateObject("Bottom Menu Bar");
  scene.CreateObject("Page", &tabs);
  SceneObject& bare = scene.CreateObject("Bare");
  // The three cases are a child without a controller, no child at all, and a null object. The cast
  // gives the list one element type, which a bare nullptr would prevent.
  for (SceneObject* object : {&tabs, &bare, static_cast<SceneObject*>(nullptr)}) {
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(object)));
    EventManager::TriggerEvent(Event::OnUiWindowClosed, EventParam(EventValue(object)));
  }
  EXPECT_TRUE(manager->PanelQueue().empty());
  EXPECT_FALSE(underlay->ActiveSelf());
}

TEST_F(PanelManagerTest, OpeningRebuildsTheWindowsLayoutsAtTheEndOfTheFrame) {
  const Window window = MakeWindow("Missions");
  auto& list = scene.CreateObject("List", window.content).AddComponent<LayoutGroup>();
  scene.RunFrame(0.02f);
  // Building the window may already have asked for rebuilds, so the test counts from here.
  const int before = list.RebuildRequests();
  Open(window);
  EXPECT_EQ(list.RebuildRequests(), before) << "entries shown later in the frame must be laid out too";
  scene.RunFrame(0.02f);
  // Exactly one more request shows that the rebuild was put off, not dropped, and that it reaches
  // layouts below the content.
  EXPECT_EQ(list.RebuildRequests(), before + 1);
}

}  // namespace
}  // namespace redoubt
