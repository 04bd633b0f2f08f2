// The windows that pay a reward, on the game's own scene and shipped content: whatever way a
// player leaves them (collect, the back key, an advertisement watched or skipped, the Redoubt's
// fall, a quit or a crash after an autosave, a focus return), each reward is paid once and never
// lost. The shipped values: spawn rate 3 (six seconds a kill past the enraged waves), a wave of
// ten attackers up to wave 49, and a fall at wave 20 of a run from wave 1 with a new record
// earning (20 - 0)^2.2 / 100 x 1.25 = 9.10, so 9 medals.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/combat/Damage.h"
#include "battle/redoubt/RedoubtController.h"
#include "battle/redoubt/LevelUpPanelController.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/TimeFormatter.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/prestige/PrestigePanelController.h"
#include "session/offline/OfflineProgressController.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kMedalsAtWave20 = 9.0;

class Count {
 public:
  explicit Count(Event event) : event(event) {
    listener = EventListener::FromCallable([this](const EventParam&) { ++raised; });
    EventManager::StartListening(event, listener);
  }
  ~Count() { EventManager::StopListening(event, listener); }
  Count(const Count&) = delete;
  Count& operator=(const Count&) = delete;
  int raised = 0;

 private:
  Event event;
  EventListener listener;
};

SceneObject* Child(SceneObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (SceneObject* child : parent->Children()) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

struct Game {
  Game(FaultyStorage& storage, FakeClock& clock, bool headless = true) : clock(clock) {
    Input::Current() = Input{};
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage, headless});
    EXPECT_TRUE(built.Ok()) << built.Message();
  }
  ~Game() { Input::Current() = Input{}; }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  void RunSeconds(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  void AwayFor(double seconds) {
    scene.NotifyApplicationFocus(false);
    clock.Advance(Duration(seconds));
    scene.NotifyApplicationFocus(true);
  }
  void PressBack() {
    Input::Current().backWentDown = true;
    scene.RunFrame(kFrame);
    Input::Current().backWentDown = false;
  }
  static void Press(SceneObject* object) {
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->GetComponent<Button>()->Press());
  }

  SceneObject* PrestigeWindow() { return Child(scene.FindByName("Prestige Window"), "Prestige Panel"); }
  PrestigePanelController& Prestige() {
    return *scene.FindByName("Prestige Window")->GetComponent<PrestigePanelController>();
  }
  std::string PrestigeText() { return Child(PrestigeWindow(), "Description")->GetComponent<Text>()->GetText(); }
  SceneObject* OfflineWindow() { return Child(scene.FindByName("Offline Progress Panel"), "Offline Progress Window"); }
  OfflineProgressController& Offline() {
    return *scene.FindByName("Offline Progress Panel")->GetComponent<OfflineProgressController>();
  }
  std::string OfflineText() { return Child(OfflineWindow(), "Description")->GetComponent<Text>()->GetText(); }
  LevelUpPanelController& LevelUp() {
    return *scene.FindByName("Level Up Panel")->GetComponent<LevelUpPanelController>();
  }
  SceneObject* LevelUpWindow() { return LevelUp().panelController; }
  SceneObject* AdWindow() { return Child(scene.FindByName("Advertisement"), "Advertisement Window"); }
  static bool Shown(SceneObject* window) { return window && window->ActiveInHierarchy(); }

  // The run went to wave 20 from wave 1 and the Redoubt falls; the prestige window opens once
  // its destruction has played.
  void Fall() {
    Get<IntVariable>("currentWave").RuntimeValue = 20;
    Get<IntVariable>("startingWaveAtThePrestigeStart").RuntimeValue = 1;
    Damage fatal;
    fatal.damage = 1.0e9;
    ASSERT_TRUE(scene.FindByName("Redoubt")->GetComponent<RedoubtController>()->TakeDamage(nullptr, fatal, {0, 0}));
    RunSeconds(2.5);
    ASSERT_TRUE(Shown(PrestigeWindow()));
  }
  // An hour away at wave 11 with a harvester bought: 600 kills, and money looted.
  void OpenOfflineWindow() {
    Get<IntVariable>("currentWave").RuntimeValue = 11;
    Get<IntVariable>("harvestersPurchased").RuntimeValue = 1;
    AwayFor(3600.0);
    RunSeconds(kFrame);
    ASSERT_TRUE(Shown(OfflineWindow()));
    ASSERT_EQ(Offline().AttackersKilled(), 600);
    ASSERT_GT(Offline().RewardMoney(), 0.0);
  }
  double Money() { return Get<DoubleVariable>("moneyAmount").RuntimeValue; }
  double Medals() { return Get<DoubleVariable>("prestigeMedalsAmount").RuntimeValue; }

  FakeClock& clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

class RewardWindowScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

// The fall closes the level-up window in the same moment as the prestige window opens over it;
// it must not wait behind the prestige window and come back over the next run, offering a level
// of the run that ended.
TEST_F(RewardWindowScenario, ALevelUpWindowOpenAtTheFallDoesNotComeBackAfterThePrestige) {
  Game game(storage, clock);
  game.RunSeconds(1.0);
  LevelUpPanelController& levelUp = game.LevelUp();
  double experience = 0.0;
  for (int level = 1; level <= 3; ++level) experience += levelUp.experienceToReachNextLevel->GetResult(level);
  EventManager::TriggerEvent(Event::OnRedoubtGainedExperience, EventParam(EventValue{experience}));
  levelUp.OpenPanel();
  game.RunSeconds(kFrame);
  ASSERT_TRUE(Game::Shown(game.LevelUpWindow()));

  game.Fall();
  EXPECT_FALSE(Game::Shown(game.LevelUpWindow()));
  Game::Press(Child(game.PrestigeWindow(), "Collect Button"));
  game.RunSeconds(1.0);
  EXPECT_FALSE(Game::Shown(game.PrestigeWindow()));
  EXPECT_FALSE(Game::Shown(game.LevelUpWindow())) << "the level-up window came back after the prestige";

  const double money = game.Money();
  levelUp.CollectReward();
  EXPECT_EQ(game.Get<IntVariable>("redoubtLevel").RuntimeValue, 1);
  EXPECT_EQ(game.Money(), money);
}

// A level is paid only with the experience for it, whatever became of the experience while the
// window stood open.
TEST_F(RewardWindowScenario, CollectingALevelWithoutItsExperiencePaysNothingAndClosesTheWindow) {
  Game game(storage, clock);
  game.RunSeconds(1.0);
  LevelUpPanelController& levelUp = game.LevelUp();
  EventManager::TriggerEvent(Event::OnRedoubtGainedExperience,
                             EventParam(EventValue{levelUp.experienceToReachNextLevel->GetResult(1) + 1.0}));
  levelUp.OpenPanel();
  game.RunSeconds(kFrame);
  game.Get<DoubleVariable>("redoubtExperience").RuntimeValue = 0.0;
  const double money = game.Money();

  Game::Press(Child(game.LevelUpWindow(), "Collect Button"));
  game.RunSeconds(1.0);
  EXPECT_EQ(game.Get<IntVariable>("redoubtLevel").RuntimeValue, 1);
  EXPECT_EQ(game.Get<DoubleVariable>("redoubtExperience").RuntimeValue, 0.0);
  EXPECT_EQ(game.Money(), money);
  EXPECT_FALSE(Game::Shown(game.LevelUpWindow()));
}

// The offline and prestige windows have no way out but collecting: the back key collects the
// plain reward, and the prestige window's close starts the next run as its collect button does.
TEST_F(RewardWindowScenario, TheBackKeyCollectsThePlainRewardOfTheOfflineAndPrestigeWindows) {
  {
    SCOPED_TRACE("offline");
    FaultyStorage folder;
    Game game(folder, clock);
    game.RunSeconds(1.0);
    game.OpenOfflineWindow();
    const double money = game.Money();
    const double reward = game.Offline().RewardMoney();
    game.PressBack();
    game.RunSeconds(1.0);
    EXPECT_FALSE(Game::Shown(game.OfflineWindow()));
    EXPECT_TRUE(game.Offline().RewardCollected());
    EXPECT_DOUBLE_EQ(game.Money(), money + reward);
  }
  {
    SCOPED_TRACE("prestige");
    FaultyStorage folder;
    Game game(folder, clock);
    game.RunSeconds(1.0);
    game.Fall();
    Count wavesStarted(Event::OnNewWaveStarted);
    const double medals = game.Medals();
    game.PressBack();
    game.RunSeconds(1.0);
    EXPECT_FALSE(Game::Shown(game.PrestigeWindow()));
    EXPECT_EQ(game.Medals(), medals + kMedalsAtWave20);
    EXPECT_EQ(wavesStarted.raised, 1) << "the next run starts";
    game.PressBack();
    EXPECT_EQ(game.Medals(), medals + kMedalsAtWave20) << "once";
  }
}

// The advertisement plays in a window over the prestige window. Watched to the end, the doubled
// medals are paid and the prestige window closes (it stayed open with both buttons dead); skipped,
// the battle stays still behind the prestige window until its medals are collected.
TEST_F(RewardWindowScenario, ThePrestigeAdvertisementWatchedOrSkippedLeavesNoWindowLockedAndNoRunStarted) {
  struct Case {
    const char* what;
    bool skip;
    double paidByTheAdvertisement;
  };
  for (const Case c : {Case{"watched", false, 2.0 * kMedalsAtWave20}, Case{"skipped", true, 0.0}}) {
    SCOPED_TRACE(c.what);
    FaultyStorage folder;
    Game game(folder, clock, false);
    game.Get<BoolVariable>("disableAds").RuntimeValue = false;
    game.RunSeconds(1.0);
    Game::Press(Child(game.scene.FindByName("Intro Window"), "Start Button"));  // the new game's welcome
    game.RunSeconds(1.0);
    game.Fall();
    game.RunSeconds(0.5);  // the advertisement loads
    Count wavesStarted(Event::OnNewWaveStarted);
    const double medals = game.Medals();
    Game::Press(Child(game.PrestigeWindow(), "Show Ad Button"));
    game.RunSeconds(kFrame);
    ASSERT_TRUE(Game::Shown(game.AdWindow()));
    if (c.skip) Game::Press(Child(game.AdWindow(), "Skip"));
    game.RunSeconds(4.0);
    EXPECT_FALSE(Game::Shown(game.AdWindow()));
    EXPECT_EQ(game.Medals(), medals + c.paidByTheAdvertisement);
    if (!c.skip) {
      EXPECT_FALSE(Game::Shown(game.PrestigeWindow())) << "paid, the window closes";
      EXPECT_EQ(wavesStarted.raised, 1);
      continue;
    }
    EXPECT_TRUE(Game::Shown(game.PrestigeWindow()));
    EXPECT_EQ(wavesStarted.raised, 0) << "the next run started behind the uncollected window";
    Game::Press(Child(game.PrestigeWindow(), "Collect Button"));
    game.RunSeconds(1.0);
    EXPECT_EQ(game.Medals(), medals + kMedalsAtWave20);
    EXPECT_FALSE(Game::Shown(game.PrestigeWindow()));
    EXPECT_EQ(wavesStarted.raised, 1);
  }
}

// Two hours away at wave 11 (a wave of 10): 7200 / 6 = 1200 kills, 7200 / (6 x 10) = 120 waves,
// on a loaded start as on a return of focus.
TEST_F(RewardWindowScenario, ALoadedStartCountsTheWavesClearedWithTheSavedWavesSize) {
  {
    Game first(storage, clock);
    first.RunSeconds(1.0);
    first.Get<IntVariable>("currentWave").RuntimeValue = 11;
    first.scene.NotifyApplicationQuit();
  }
  clock.Advance(Duration(7200.0));
  Game second(storage, clock);
  second.RunSeconds(kFrame);
  ASSERT_TRUE(Game::Shown(second.OfflineWindow()));
  EXPECT_EQ(second.Offline().AttackersKilled(), 1200);
  EXPECT_EQ(second.Offline().WavesCleared(), 120);
  EXPECT_NE(second.OfflineText().find("Current wave cleared <color=yellow>120</color> times"), std::string::npos)
      << second.OfflineText();
}

// The window tells how long the run was played: 17 seconds of play, not the three hours the
// game spent in the background meanwhile.
TEST_F(RewardWindowScenario, TheFallTellsTheSecondsPlayedInTheRunNotTheTimeAway) {
  Game game(storage, clock);
  game.RunSeconds(1.0);
  game.AwayFor(3.0 * 3600);
  game.Offline().GiveRewards(1.0f);
  game.RunSeconds(1.0);
  game.Get<DoubleVariable>("Time Played This Prestige Active").RuntimeValue = 17.0;
  game.scene.RunFrame(0.0f);  // no time passes, no report comes
  EventManager::TriggerEvent(Event::OnResetGame);
  game.RunSeconds(kFrame);
  ASSERT_TRUE(Game::Shown(game.PrestigeWindow()));
  EXPECT_NE(game.PrestigeText().find("Your Redoubt has fallen after\n<color=yellow>" + TimeFormatter::FormatTime(17) +
                                     "</color>!"),
            std::string::npos)
      << game.PrestigeText();
}

// Uncollected rewards are saved with the game: a quit, or a crash after an autosave, while the
// window is open offers the same reward on the next start, and once collected and saved it is
// never offered again.
struct PendingCase {
  const char* name;
  bool prestige;       // the prestige window, else the offline window
  bool crash;          // killed after an autosave, else a quit
  double backAfter;    // seconds before the next start
  int offlineKills;    // the kills the next start's window offers
  double paid;         // times the reward the first window showed
};

void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }

class PendingRewardScenario : public ::testing::TestWithParam<PendingCase> {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

TEST_P(PendingRewardScenario, AnUncollectedRewardIsOfferedAgainOnTheNextStartAndPaidOnce) {
  const PendingCase& c = GetParam();
  double reward = 0.0;
  {
    Game first(storage, clock);
    first.RunSeconds(1.0);
    if (c.prestige) {
      first.Fall();
      reward = first.Prestige().PrestigeReward();
      ASSERT_EQ(reward, kMedalsAtWave20);
    } else {
      first.OpenOfflineWindow();
      reward = first.Offline().RewardMoney();
    }
    if (c.crash) {
      first.RunSeconds(61.0);  // the autosave comes; then the process is killed
    } else {
      first.scene.NotifyApplicationQuit();
    }
  }
  clock.Advance(Duration(c.backAfter));
  double paid = 0.0;
  {
    Game second(storage, clock);
    second.RunSeconds(kFrame);
    if (c.prestige) {
      ASSERT_TRUE(Game::Shown(second.PrestigeWindow())) << "the medals are offered again";
      EXPECT_NE(second.PrestigeText().find("New max wave reached!"), std::string::npos) << second.PrestigeText();
      // The next run waits behind the window, as it did before the quit.
      second.RunSeconds(20.0);
      EXPECT_EQ(second.Get<IntVariable>("waveAttackerProgress").RuntimeValue, 0);
      const double medals = second.Medals();
      Game::Press(Child(second.PrestigeWindow(), "Collect Button"));
      paid = second.Medals() - medals;
      second.RunSeconds(1.0);
      EXPECT_FALSE(Game::Shown(second.OfflineWindow())) << "no time away counts before the run resumed";
    } else {
      ASSERT_TRUE(Game::Shown(second.OfflineWindow())) << "the estimate is offered again";
      EXPECT_EQ(second.Offline().AttackersKilled(), c.offlineKills);
      const double money = second.Money();
      Game::Press(Child(second.OfflineWindow(), "Collect Button"));
      paid = second.Money() - money;
    }
    second.RunSeconds(1.0);
    second.scene.NotifyApplicationQuit();
  }
  EXPECT_DOUBLE_EQ(paid, c.paid * reward);
  Game third(storage, clock);
  third.RunSeconds(kFrame);
  EXPECT_FALSE(Game::Shown(third.PrestigeWindow()));
  EXPECT_FALSE(Game::Shown(third.OfflineWindow())) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PendingRewardScenario,
    ::testing::Values(PendingCase{"PrestigeAtAQuit", true, false, 10.0, 0, 1.0},
                      PendingCase{"PrestigeAtACrashAfterAnAutosave", true, true, 10.0, 0, 1.0},
                      // Time away during the prestige window is no offline time: the run had not resumed.
                      PendingCase{"PrestigeBackAfterAnHour", true, false, 3600.0, 0, 1.0},
                      PendingCase{"OfflineAtAQuit", false, false, 10.0, 600, 1.0},
                      PendingCase{"OfflineAtACrashAfterAnAutosave", false, true, 10.0, 600, 1.0},
                      // The new hour away at the same wave adds 600 kills, and their loot, to
                      // the 600 still to collect.
                      PendingCase{"OfflineBackAfterAnHour", false, false, 3600.0, 1200, 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both windows open at a quit (the Redoubt fell while the offline window stood open): the next
// start offers both, the prestige window first, and the offline window comes back after it.
TEST_F(RewardWindowScenario, BothWindowsSavedOpenAreBothOfferedAgain) {
  double estimate = 0.0;
  {
    Game first(storage, clock);
    first.RunSeconds(1.0);
    first.OpenOfflineWindow();
    estimate = first.Offline().RewardMoney();
    first.Fall();
    first.scene.NotifyApplicationQuit();
  }
  clock.Advance(Duration(10.0));
  Game second(storage, clock);
  second.RunSeconds(kFrame);
  ASSERT_TRUE(Game::Shown(second.PrestigeWindow()));
  const double medals = second.Medals();
  Game::Press(Child(second.PrestigeWindow(), "Collect Button"));
  second.RunSeconds(1.0);
  EXPECT_EQ(second.Medals(), medals + kMedalsAtWave20);
  ASSERT_TRUE(Game::Shown(second.OfflineWindow())) << "the estimate waited behind the prestige window";
  const double money = second.Money();
  Game::Press(Child(second.OfflineWindow(), "Collect Button"));
  EXPECT_DOUBLE_EQ(second.Money(), money + estimate);
}

// A return of focus with no loss of focus before it (a platform that reports focus twice) is
// the same absence: it pays nothing again.
TEST_F(RewardWindowScenario, AFocusGainWithoutAFocusLossBeforeItPaysNothingAgain) {
  {
    Game first(storage, clock);
    first.RunSeconds(1.0);
    first.Get<IntVariable>("currentWave").RuntimeValue = 11;
    first.scene.NotifyApplicationQuit();
  }
  clock.Advance(Duration(3.0 * 3600));
  Game game(storage, clock);
  game.RunSeconds(kFrame);
  ASSERT_TRUE(Game::Shown(game.OfflineWindow()));
  Game::Press(Child(game.OfflineWindow(), "Collect Button"));
  game.RunSeconds(10.0);
  Count estimates(Event::OnOfflineProgressAwarded);
  game.scene.NotifyApplicationFocus(true);
  game.RunSeconds(10.0);
  game.scene.NotifyApplicationFocus(true);
  game.RunSeconds(kFrame);
  EXPECT_EQ(estimates.raised, 0);
  EXPECT_FALSE(Game::Shown(game.OfflineWindow()));
  EXPECT_TRUE(game.Offline().RewardCollected());
}

}  // namespace
}  // namespace redoubt
