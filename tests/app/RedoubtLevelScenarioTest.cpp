// The Redoubt's levels on the game's own scene and shipped content: experience from the bus,
// the level-up button, the panel collecting one level at a time or all earned ones, the money
// and health they pay, a run's reset and a loaded game's health bonus.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "battle/redoubt/LevelUpPanelController.h"
#include "battle/redoubt/LevelingController.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/ExperienceToReachNextLevel.h"
#include "core/LevelUpMaxHealthIncrease.h"
#include "core/LevelUpMoneyReward.h"
#include "core/NumberFormatter.h"
#include "core/interfaces/IAnalytics.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "records/SaveData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// Every test builds a whole game on storage of its own, feeds it experience through the event bus
// and presses the same buttons a player would. The results are read back from the content store's
// shared variables and from the texts and sliders the panel fills in. Expected rewards,
// requirements and health steps come from the shipped formula assets, so the tests check which
// levels are paid and how often, not particular balance numbers. Experience only makes levels
// available; a collect on the panel turns them into levels, money and health.
constexpr float kFrame = 1.0f / 60.0f;

// Records the text of each floating message dispatched while it lives. The callable captures this,
// so the object cannot be copied and must stop listening before its list is gone; the tests
// declare it after the game, so it is destroyed first.
class Messages {
 public:
  Messages() {
    listener = EventListener::FromCallable([this](const EventParam& p) { texts.push_back(p.Get<std::string>(0)); });
    EventManager::StartListening(Event::OnFloatingMessageDispatched, listener);
  }
  ~Messages() { EventManager::StopListening(Event::OnFloatingMessageDispatched, listener); }
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;
  std::vector<std::string> texts;

 private:
  EventListener listener;
};

struct LevelGame {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // Takes the storage from outside so that a second game can load what a first one saved; the
  // storage must outlive the game. The order matters: content is loaded before the scene is built
  // on it, and one frame runs before the tests read any state.
  explicit LevelGame(FaultyStorage& storage) {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    RunFrames(1);  // the new game (or the load) begins
    leveling = scene.FindByName("Leveling")->GetComponent<LevelingController>();
    panel = scene.FindByName("Level Up Panel")->GetComponent<LevelUpPanelController>();
  }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }

  // These accessors look the asset up again on each call and return the runtime value, so a
  // reading taken before a collect has to be stored by the test to be compared later.
  int Level() { return Get<IntVariable>("redoubtLevel").RuntimeValue; }
  double Experience() { return Get<DoubleVariable>("redoubtExperience").RuntimeValue; }
  double Money() { return Get<DoubleVariable>("moneyAmount").RuntimeValue; }
  int HealthBonus() { return Get<IntVariable>("redoubtMaxHealthFromLevelups").RuntimeValue; }
  double Requirement(int level) { return Get<ExperienceToReachNextLevel>("experienceToReachNextLevel").GetResult(level); }
  double Reward(int level) { return Get<LevelUpMoneyReward>("levelUpMoneyReward").GetResult(level); }
  // The fraction is dropped for each level, so a total has to be summed from whole steps: two
  // steps of 2.6 count as 4, not 5.
  int HealthStep(int level) {
    return static_cast<int>(Get<LevelUpMaxHealthIncrease>("levelUpMaxHealthIncrease").GetResult(level));
  }
  // Experience for `levels` levels from the current one, plus `extra`.
  double ExperienceFor(int levels, double extra = 0.0) {
    // Counts from the current level only and ignores experience already held. At level 1, three
    // levels need Requirement(1) + Requirement(2) + Requirement(3); zero levels give just the
    // extra.
    double total = extra;
    for (int i = 0; i < levels; ++i) total += Requirement(Level() + i);
    return total;
  }
  void Gain(double experience) {
    EventManager::TriggerEvent(Event::OnRedoubtGainedExperience, EventParam(EventValue{experience}));
  }

  SceneObject& Button() { return *leveling->levelUpButton; }
  std::string ButtonText() { return leveling->levelUpButtonText->GetText(); }
  // The object that is shown and hidden, as opposed to the one that carries the panel's
  // controller.
  SceneObject& Window() { return *panel->panelController; }
  // The type is qualified because the member function Button() hides its name here. A failed
  // assertion leaves only this helper, and the calling test carries on.
  void Press(SceneObject& object) { ASSERT_TRUE(object.GetComponent<redoubt::Button>()->Press()); }

  // Members are destroyed in reverse order: the scene goes first, then the game, then the content
  // and clock that Build was given.
  FakeClock clock;
  GameContent content;
  GameScene game;  // outlives the scene it builds
  Scene scene;
  // Both point to components of the scene, which owns them; the constructor fills them in after
  // the first frame.
  LevelingController* leveling = nullptr;
  LevelUpPanelController* panel = nullptr;
};

// Searches direct children only. A missing name is reported as a failure, and the parent stands in
// because a reference has to be returned.
SceneObject& Child(SceneObject& parent, const std::string& name) {
  for (SceneObject* child : parent.Children()) {
    if (child->Name() == name) return *child;
  }
  ADD_FAILURE() << "no child " << name;
  return parent;
}

// Experience exactly at the requirement is a level to collect, for the button as for the count.
TEST(RedoubtLevelScenario, TheButtonShowsFromExactlyTheRequirementAndCountsTheLevels) {
  const struct {
    const char* what;
    int levels;
    double extra;
    bool shown;
    const char* text;
  } cases[] = {{"one point short", 0, -1.0, false, ""},
               {"exactly the requirement", 1, 0.0, true, "Level Up"},
               {"a point more", 1, 1.0, true, "Level Up"},
               {"three levels", 3, 0.0, true, "Level Up (3)"}};
  for (const auto& c : cases) {
    // New storage and a new game for each case, so no experience carries over from the one before.
    FaultyStorage storage;
    LevelGame game(storage);
    EXPECT_FALSE(game.Button().ActiveSelf()) << c.what;
    const double requirement = game.Requirement(game.Level());
    // With zero levels ExperienceFor would return only the extra, -1, so the short case starts
    // from the first requirement itself and gains one point less.
    game.Gain(c.levels == 0 ? requirement + c.extra : game.ExperienceFor(c.levels, c.extra));
    EXPECT_EQ(game.Button().ActiveSelf(), c.shown) << c.what;
    if (c.shown) {
      EXPECT_EQ(game.ButtonText(), c.text) << c.what;
    }
    EXPECT_EQ(game.Level(), 1) << c.what << ": experience never levels by itself";
  }
}

TEST(RedoubtLevelScenario, LevelsCollectedOneAtATimeKeepThePanelOpenUntilTheLast) {
  FaultyStorage storage;
  LevelGame game(storage);
  Messages messages;
  game.Get<BoolVariable>("doubleResources").RuntimeValue = false;
  const double money = game.Money();
  // The 3 points beyond two levels must survive both collects; they are the experience left at the
  // end.
  game.Gain(game.ExperienceFor(2, 3.0));
  game.Press(game.Button());
  EXPECT_FALSE(game.Button().ActiveSelf());
  ASSERT_TRUE(game.Window().ActiveSelf());
  EXPECT_EQ(game.panel->titleText->GetText(), "Redoubt level 2 reached!");
  EXPECT_TRUE(game.panel->levelUpAllButton->ActiveSelf());
  EXPECT_EQ(game.panel->levelUpAllButtonText->GetText(), "Level Up (2)");
  // The bar numbers five levels, and the one being collected stands out by its font size: level 2
  // is at index 1 with size 48.
  const std::vector<std::string> firstNumbers{"1", "2", "3", "4", "5"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(game.panel->experienceBarText[k]->GetText(), firstNumbers[k]);
  EXPECT_EQ(game.panel->experienceBarText[1]->FontSize(), 48.0f);
  EXPECT_EQ(game.panel->experienceBarSliders[0]->Value(), 1.0f) << "more than a level's worth fills the bar";

  Button& collect = *Child(game.Window(), "Collect Button").GetComponent<Button>();
  // Takes one level only. Requirement(1) is spent, which leaves Requirement(2) + 3, enough for
  // exactly one more.
  collect.Press();
  EXPECT_EQ(game.Level(), 2);
  ASSERT_TRUE(game.Window().ActiveSelf()) << "a second level waits";
  EXPECT_EQ(game.panel->titleText->GetText(), "Redoubt level 3 reached!");
  EXPECT_FALSE(game.panel->levelUpAllButton->ActiveSelf()) << "only one level is left";
  // The numbers stay 1 to 5 when the target moves to level 3; only the large font moves, from
  // index 1 to index 2.
  const std::vector<std::string> laterNumbers{"1", "2", "3", "4", "5"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(game.panel->experienceBarText[k]->GetText(), laterNumbers[k]);
  EXPECT_EQ(game.panel->experienceBarText[2]->FontSize(), 48.0f) << "the level to reach";
  EXPECT_EQ(game.panel->experienceBarText[1]->FontSize(), 36.0f);

  collect.Press();
  EXPECT_EQ(game.Level(), 3);
  // Half a second of frames, because the window plays a hide animation before it becomes inactive.
  game.RunFrames(30);
  EXPECT_FALSE(game.Window().ActiveSelf()) << "no level left: the window closes";
  collect.Press();
  EXPECT_EQ(game.Level(), 3) << "a press after closing does nothing";

  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Redoubt reached level 2", "Redoubt reached level 3"}));
  // Rewards are indexed by the level reached, so going from level 1 to 3 pays Reward(2) and
  // Reward(3), never Reward(1).
  EXPECT_DOUBLE_EQ(game.Money(), money + game.Reward(2) + game.Reward(3));
  EXPECT_DOUBLE_EQ(game.Experience(), 3.0);
  // The bonus is the sum of the steps from 0 up to the level minus one, so level 3 has steps 0, 1
  // and 2. Step 0 belongs to level 1 and is included from the first collect on.
  EXPECT_EQ(game.HealthBonus(), game.HealthStep(0) + game.HealthStep(1) + game.HealthStep(2));
  EXPECT_EQ(game.Get<IntVariable>("maxRedoubtLevelAllTime").RuntimeValue, 3);
  // Counts levels collected, not the level reached: starting at level 1, two collects give 2 while
  // the best level is 3.
  EXPECT_EQ(game.Get<IntVariable>("Redoubt Levels Gained").RuntimeValue, 2);
}

TEST(RedoubtLevelScenario, AllEarnedLevelsAtOncePayEachRewardAndNameTheFinalLevel) {
  FaultyStorage storage;
  LevelGame game(storage);
  Messages messages;
  ASSERT_FALSE(game.Get<BoolVariable>("doubleResources").RuntimeValue) << "off for a new game";
  const double money = game.Money();
  const int maxHealth = game.scene.FindByName("Redoubt")->GetComponent<RedoubtHealthBehavior>()->MaxHealth();
  game.Gain(game.ExperienceFor(3));
  EXPECT_EQ(game.ButtonText(), "Level Up (3)");
  game.Press(game.Button());
  const std::string description = game.panel->descriptionText->GetText();
  EXPECT_NE(description.find("Money: "), std::string::npos) << description;
  EXPECT_EQ(description.find("(x2)"), std::string::npos) << description;
  // Three levels are waiting, but the text names the health of the next one only: HealthStep(1),
  // the step from level 1 to 2.
  EXPECT_NE(description.find("Redoubt max HP: <color=yellow>+" + std::to_string(game.HealthStep(1)) + "</color>"),
            std::string::npos)
      << description;

  game.Press(*game.panel->levelUpAllButton);
  EXPECT_EQ(game.Level(), 4);
  EXPECT_DOUBLE_EQ(game.Experience(), 0.0);
  // Each level's reward once: nothing doubles it in a new game.
  EXPECT_DOUBLE_EQ(game.Money(), money + game.Reward(2) + game.Reward(3) + game.Reward(4));
  // One message for the whole batch, where collecting level by level sends one for each.
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Redoubt reached level 4"}));
  const int bonus = game.HealthStep(0) + game.HealthStep(1) + game.HealthStep(2) + game.HealthStep(3);
  EXPECT_EQ(game.HealthBonus(), bonus);
  EXPECT_EQ(game.scene.FindByName("Redoubt")->GetComponent<RedoubtHealthBehavior>()->MaxHealth(), maxHealth + bonus);
  game.RunFrames(30);
  EXPECT_FALSE(game.Window().ActiveSelf());
  // Calls the panel directly instead of pressing a button, so the panel itself has to refuse when
  // no level is left to pay.
  game.panel->CollectRewardForAllEarnedLevels();
  EXPECT_EQ(messages.texts.size(), 1u) << "a second collect after closing does nothing";
}

TEST(RedoubtLevelScenario, ThePanelShowsTheRewardAsItWillBePaid) {
  for (const bool doubled : {false, true}) {
    FaultyStorage storage;
    LevelGame game(storage);
    // Set before the window opens, so that the text and the payment both see the same setting.
    game.Get<BoolVariable>("doubleResources").RuntimeValue = doubled;
    game.Gain(game.ExperienceFor(1));
    game.Press(game.Button());
    const std::string description = game.panel->descriptionText->GetText();
    // The first collect reaches level 2, so the base is Reward(2); with doubling on, both the
    // shown and the paid amount are twice that.
    const double reward = game.Reward(2) * (doubled ? 2.0 : 1.0);
    const std::string shown = doubled ? "Money (x2): " : "Money: ";
    EXPECT_NE(description.find(shown), std::string::npos) << description;
    EXPECT_NE(description.find("<color=yellow>" + NumberFormatter::FormatBigNumber(reward, true) + "</color>"),
              std::string::npos)
        << description;
    const double money = game.Money();
    Child(game.Window(), "Collect Button").GetComponent<Button>()->Press();
    EXPECT_DOUBLE_EQ(game.Money(), money + reward) << (doubled ? "doubled" : "single");
  }
}

TEST(RedoubtLevelScenario, AResetPutsTheLevelBackAndHidesTheButtonWithExperiencePending) {
  FaultyStorage storage;
  LevelGame game(storage);
  game.Gain(game.ExperienceFor(1));
  game.Press(game.Button());
  Child(game.Window(), "Collect Button").GetComponent<Button>()->Press();
  ASSERT_EQ(game.Level(), 2);
  ASSERT_GT(game.HealthBonus(), 0);
  game.RunFrames(30);  // the window's hide animation
  // The level is now 2, so this is Requirement(2) + Requirement(3): two levels are left
  // uncollected when the reset arrives.
  game.Gain(game.ExperienceFor(2));
  ASSERT_TRUE(game.Button().ActiveSelf());

  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(game.Level(), 1);
  EXPECT_EQ(game.Experience(), 0.0);
  EXPECT_FALSE(game.Button().ActiveSelf());
  // A reset differs from a load here: a loaded level 1 already has HealthStep(0), while a reset
  // game has nothing yet.
  EXPECT_EQ(game.HealthBonus(), 0) << "no bonus until the new run's first level";
  EXPECT_EQ(game.Get<IntVariable>("maxRedoubtLevelAllTime").RuntimeValue, 2) << "the best level stays";
}

TEST(RedoubtLevelScenario, ALoadedGameGetsItsLevelBonusAtOnce) {
  const struct {
    int level;
  } cases[] = {{1}, {4}};
  for (const auto& c : cases) {
    FaultyStorage storage;
    {
      // The inner scope ends the first game before the second is built, since both would otherwise
      // share the static event bus and engine state. Quitting is what writes the values set here
      // to storage.
      LevelGame first(storage);
      first.Get<IntVariable>("redoubtLevel").RuntimeValue = c.level;
      first.Get<DoubleVariable>("redoubtExperience").RuntimeValue = 7.0;
      first.scene.NotifyApplicationQuit();
    }
    LevelGame second(storage);
    // Level 4 expects steps 0 to 3 and level 1 expects step 0 alone, with no level collected in
    // the second game.
    int expected = 0;
    for (int i = 0; i < c.level; ++i) expected += second.HealthStep(i);
    EXPECT_EQ(second.Level(), c.level);
    EXPECT_EQ(second.HealthBonus(), expected) << "level " << c.level;
    EXPECT_EQ(second.Get<DoubleVariable>("redoubtExperienceToReachNextLevel").RuntimeValue,
              second.Requirement(c.level));
    // The 7 saved points are below the requirement at both levels, so loading must not offer a
    // level.
    EXPECT_FALSE(second.Button().ActiveSelf());
  }
}

}  // namespace
}  // namespace redoubt
