// The scripted player takes what the reward windows offer only as a player would: by pressing
// the window's own button while the window is shown. A button that takes no press (switched off
// here, or in a window still waiting behind another) keeps the reward where it is, however long
// the player waits; once the button takes presses again, one press collects it.

#include "app/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/combat/Damage.h"
#include "battle/redoubt/LevelUpPanelController.h"
#include "battle/redoubt/RedoubtController.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/module/ModuleLinks.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "progression/prestige/PrestigePanelController.h"
#include "session/offline/OfflineProgressController.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The reward buttons the game hands the player, by a short name, with the presses each took.
enum Which { OfflineCollect, PrestigeCollect, LevelUp, LevelUpCollect, LevelUpCollectAll, kButtons };

class ScriptedPlayerWindows : public ::testing::Test {
 public:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;

  ScriptedPlayerWindows() {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage, true});
    EXPECT_TRUE(built.Ok()) << built.Message();
    const RewardButtons& handed = game.Links().rewardButtons;
    buttons = {handed.offlineCollect, handed.prestigeCollect, handed.levelUp, handed.levelUpCollect,
               handed.levelUpCollectAll};
    for (int k = 0; k < kButtons; ++k) {
      EXPECT_NE(buttons[k], nullptr) << "button " << k << " is not handed over";
      if (buttons[k]) buttons[k]->onClick.AddListener([this, k] { ++presses[k]; });
    }
    player = &game.AddScriptedPlayer(scene, true, "");
    // The welcome window is read and closed; the first wave is on its way.
    RunSeconds(1.0);
  }

  void RunSeconds(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  void SwitchOff(const std::vector<Which>& which, bool off) {
    for (Which k : which) buttons[k]->SetInteractable(!off);
  }
  std::vector<int> Presses() const { return {presses.begin(), presses.end()}; }

  IntVariable& Int(const char* name) { return *content.store.Find<IntVariable>(name); }
  static bool Shown(const SceneObject* window) { return window && window->ActiveInHierarchy(); }
  PrestigePanelController& Prestige() {
    return *scene.FindByName("Prestige Window")->GetComponent<PrestigePanelController>();
  }
  OfflineProgressController& Offline() {
    return *scene.FindByName("Offline Progress Panel")->GetComponent<OfflineProgressController>();
  }
  int Level() { return Int("redoubtLevel").RuntimeValue; }
  LevelUpPanelController& LevelUpPanel() {
    return *scene.FindByName("Level Up Panel")->GetComponent<LevelUpPanelController>();
  }

  // The run went to wave 20 and the Redoubt falls; the prestige window opens once its
  // destruction has played.
  void Fall() {
    Int("currentWave").RuntimeValue = 20;
    Int("startingWaveAtThePrestigeStart").RuntimeValue = 1;
    Damage fatal;
    fatal.damage = 1.0e9;
    ASSERT_TRUE(scene.FindByName("Redoubt")->GetComponent<RedoubtController>()->TakeDamage(nullptr, fatal, {0, 0}));
    RunSeconds(2.5);
  }
  // An hour away at wave 11 with a harvester bought.
  void AwayForAnHour() {
    Int("currentWave").RuntimeValue = 11;
    Int("harvestersPurchased").RuntimeValue = 1;
    scene.NotifyApplicationFocus(false);
    clock.Advance(Duration(3600.0));
    scene.NotifyApplicationFocus(true);
    RunSeconds(kFrame);
  }
  // Experience for exactly `levels` levels from level 1.
  void EarnLevels(int levels) {
    double experience = 0.0;
    const IntInputFormula& requirement = *LevelUpPanel().experienceToReachNextLevel;
    for (int level = 1; level <= levels; ++level) experience += requirement.GetResult(level);
    EventManager::TriggerEvent(Event::OnRedoubtGainedExperience, EventParam(EventValue{experience}));
  }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  ScriptedPlayer* player = nullptr;
  std::array<Button*, kButtons> buttons{};
  std::array<int, kButtons> presses{};
};

struct RewardCase {
  const char* name;
  // Makes the reward wait in its window.
  std::function<void(ScriptedPlayerWindows&)> offer;
  // The buttons that take no press while the player waits.
  std::vector<Which> switchedOff;
  // Whether the reward has been paid.
  std::function<bool(ScriptedPlayerWindows&)> paid;
  // The presses each button took while the player waited, and in all once the buttons take
  // presses again, in the order of Which.
  std::vector<int> waitingPresses;
  std::vector<int> presses;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class ScriptedPlayerRewards : public ScriptedPlayerWindows, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ScriptedPlayerRewards, PaysOnlyByPressingTheWindowsButton) {
  const RewardCase& c = GetParam();
  ASSERT_EQ(Level(), 1);
  SwitchOff(c.switchedOff, true);
  c.offer(*this);
  RunSeconds(3.0);
  EXPECT_FALSE(c.paid(*this)) << "paid while its button takes no press";
  EXPECT_EQ(Presses(), c.waitingPresses);

  SwitchOff(c.switchedOff, false);
  RunSeconds(1.1);
  EXPECT_TRUE(c.paid(*this));
  EXPECT_EQ(Presses(), c.presses);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScriptedPlayerRewards,
    ::testing::Values(
        RewardCase{"Prestige", [](ScriptedPlayerWindows& w) { w.Fall(); },
                   {PrestigeCollect},
                   [](ScriptedPlayerWindows& w) { return w.Prestige().RewardCollected(); },
                   {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}},
        RewardCase{"Offline", [](ScriptedPlayerWindows& w) { w.AwayForAnHour(); },
                   {OfflineCollect},
                   [](ScriptedPlayerWindows& w) { return w.Offline().RewardCollected(); },
                   {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        // Level Up switched off: the window never opens, so nothing is collected either.
        RewardCase{"LevelUpClosed", [](ScriptedPlayerWindows& w) { w.EarnLevels(1); },
                   {LevelUp},
                   [](ScriptedPlayerWindows& w) { return w.Level() == 2; },
                   {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}},
        // Level Up opens the window, whose collect buttons are switched off: one level waits,
        // so only the plain Collect shows, and it pays that level.
        RewardCase{"OneLevel", [](ScriptedPlayerWindows& w) { w.EarnLevels(1); },
                   {LevelUpCollect, LevelUpCollectAll},
                   [](ScriptedPlayerWindows& w) { return w.Level() == 2; },
                   {0, 0, 1, 0, 0}, {0, 0, 1, 1, 0}},
        // Three levels wait: the every-level button shows and one press pays all three.
        RewardCase{"ThreeLevels", [](ScriptedPlayerWindows& w) { w.EarnLevels(3); },
                   {LevelUpCollect, LevelUpCollectAll},
                   [](ScriptedPlayerWindows& w) { return w.Level() == 4; },
                   {0, 0, 1, 0, 0}, {0, 0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Redoubt falls while the offline window stands open: the prestige window comes over it,
// and the offline window waits behind it, hidden. Its Collect then takes no press and nothing of
// the estimate is paid until the medals are collected and the offline window shows again.
TEST_F(ScriptedPlayerWindows, AnOfflineRewardWaitingBehindAnotherWindowIsLeftUntilItShows) {
  const SceneObject* offlineWindow = scene.FindByName("Offline Progress Panel")->Children().front();
  SwitchOff({OfflineCollect, PrestigeCollect}, true);
  AwayForAnHour();
  ASSERT_TRUE(Shown(offlineWindow));
  Fall();
  ASSERT_TRUE(Shown(Prestige().panel));
  ASSERT_FALSE(Shown(offlineWindow));
  SwitchOff({OfflineCollect}, false);
  RunSeconds(3.0);
  EXPECT_FALSE(Offline().RewardCollected()) << "paid from a hidden window";
  EXPECT_FALSE(Prestige().RewardCollected());
  EXPECT_EQ(Presses(), std::vector<int>(kButtons, 0));

  SwitchOff({PrestigeCollect}, false);
  RunSeconds(3.0);
  EXPECT_TRUE(Prestige().RewardCollected());
  EXPECT_TRUE(Offline().RewardCollected());
  EXPECT_EQ(presses[PrestigeCollect], 1);
  EXPECT_EQ(presses[OfflineCollect], 1);
}

}  // namespace
}  // namespace redoubt
