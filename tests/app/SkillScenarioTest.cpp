// Gold Rush and Overload on the game's own scene and shipped content against the fake wall
// clock: pressing their buttons, the countdown on the buttons, what a closed game finds on its
// return (also with the clock moved or the time zone changed), a reset of the run, and the
// skills' section of the save file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/weapons/RotatingTurretController.h"
#include "battle/weapons/skills/SkillBarController.h"
#include "battle/weapons/skills/SkillButtonController.h"
#include "battle/weapons/skills/SkillData.h"
#include "core/DateTimeText.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kGoldRush = "goldRushSkill";
constexpr const char* kOverload = "overloadSkill";

// One process's worth of game on an in-memory data folder.
struct Game {
  Game(FaultyStorage& storage, FakeClock& clock) : clock(clock) {
    Random::Shared().Seed(1);
    Input::Current() = Input{};
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    messageListener = EventListener::FromCallable([this](const EventParam& p) {
      if (const auto* text = p.TryGet<std::string>(0)) messages.push_back(*text);
    });
    EventManager::StartListening(Event::OnFloatingMessageDispatched, messageListener);
  }
  ~Game() {
    EventManager::StopListening(Event::OnFloatingMessageDispatched, messageListener);
    Input::Current() = Input{};
  }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  SkillData& Skill(const char* name) { return Get<SkillData>(name); }
  // Frames of game time; the wall clock moves with them.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  // Both skills' features need wave 12 reached; the buttons show at the end of the frame.
  void UnlockSkills() {
    Get<IntVariable>("highestWave").RuntimeValue = 12;
    EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
    RunFrames(1);
    messages.clear();
  }
  // The given skill's button on the skill bar (shown or hidden).
  SkillButtonController* ButtonOf(const char* name) {
    auto* bar = scene.FindComponent<SkillBarController>();
    if (!bar) return nullptr;
    for (SceneObject* child : bar->Object().Children()) {
      auto* button = child->GetComponent<SkillButtonController>();
      if (button && button->skillData && button->skillData->Name() == name) return button;
    }
    return nullptr;
  }
  // Presses the skill's button as a finger would: only a shown, ready button takes it.
  bool Press(const char* name) {
    SkillButtonController* button = ButtonOf(name);
    return button && button->skillButton && button->skillButton->Press();
  }
  // Sets a skill's active time and cooldown, in seconds, for this process.
  void SetTimes(const char* name, float duration, float cooldown) {
    Skill(name).duration->RuntimeValue = duration;
    Skill(name).cooldown->RuntimeValue = cooldown;
  }
  void Quit() { scene.NotifyApplicationQuit(); }

  FakeClock& clock;
  GameContent content;
  GameScene game;
  Scene scene;
  EventListener messageListener;
  std::vector<std::string> messages;
};

class SkillScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

TEST_F(SkillScenario, AButtonShowsOnceItsFeatureIsUnlockedAndAPressStartsTheSkillOnce) {
  Game game(storage, clock);
  game.RunFrames(1);
  ASSERT_NE(game.ButtonOf(kGoldRush), nullptr);
  EXPECT_FALSE(game.ButtonOf(kGoldRush)->Object().ActiveSelf()) << "hidden before wave 8 is reached";
  EXPECT_FALSE(game.Press(kGoldRush));
  game.UnlockSkills();
  ASSERT_TRUE(game.ButtonOf(kGoldRush)->Object().ActiveSelf());
  ASSERT_TRUE(game.ButtonOf(kOverload)->Object().ActiveSelf());

  const DateTime pressedAt = clock.Now();
  ASSERT_TRUE(game.Press(kGoldRush));
  SkillData& skill = game.Skill(kGoldRush);
  EXPECT_EQ(skill.skillState, SkillState::Active);
  EXPECT_EQ(skill.durationStarted, pressedAt);
  EXPECT_EQ(skill.remainingDuration, 30.0f);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("currentGoldRushDropIncrease").RuntimeValue, 2.0f);
  EXPECT_EQ(game.Get<DoubleVariable>("Gold Rush Used").RuntimeValue, 1.0);
  EXPECT_EQ(game.messages, std::vector<std::string>{"Gold Rush activated"});
  // Pressed again while it runs: nothing happens, the button takes no input.
  EXPECT_FALSE(game.Press(kGoldRush));
  game.ButtonOf(kGoldRush)->Activate();
  EXPECT_EQ(game.Get<DoubleVariable>("Gold Rush Used").RuntimeValue, 1.0);
  EXPECT_EQ(game.messages.size(), 1u);
  // The other skill is its own choice: still ready.
  EXPECT_EQ(game.Skill(kOverload).skillState, SkillState::Inactive);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("overloadSkillAttackSpeedup").RuntimeValue, 1.0f);
}

TEST_F(SkillScenario, TheActiveTimeThenTheCooldownRunOutOnTheButtonAlsoWhileTheGameIsPaused) {
  Game game(storage, clock);
  game.UnlockSkills();
  game.SetTimes(kOverload, 2.0f, 3.0f);
  ASSERT_TRUE(game.Press(kOverload));
  SkillButtonController& button = *game.ButtonOf(kOverload);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("overloadSkillAttackSpeedup").RuntimeValue, 0.5f);
  EventManager::TriggerEvent(Event::OnGamePaused);
  game.RunFrames(60);
  // One second of the two gone: the bar is half full in the active colour.
  EXPECT_NEAR(game.Skill(kOverload).remainingDuration, 1.0f, 1e-3f);
  EXPECT_NEAR(button.skillProgressBar->FillAmount(), 0.5f, 1e-3f);
  EXPECT_EQ(button.skillProgressBar->GetColor(), button.activeColor);
  game.RunFrames(62);  // the active time reaches 0 (a hair later in single precision), the next frame ends it
  EXPECT_EQ(game.Skill(kOverload).skillState, SkillState::OnCooldown);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("overloadSkillAttackSpeedup").RuntimeValue, 1.0f);
  EXPECT_EQ(game.messages, (std::vector<std::string>{"Overload activated", "Overload deactivated"}));
  EXPECT_FALSE(button.skillButton->Interactable());
  game.RunFrames(90);
  EXPECT_NEAR(button.skillProgressBar->FillAmount(), 1.5f / 3.0f, 2e-2f);
  EXPECT_EQ(button.skillProgressBar->GetColor(), button.coolingDownColor);
  game.RunFrames(92);
  EXPECT_EQ(game.Skill(kOverload).skillState, SkillState::Inactive);
  EXPECT_TRUE(button.skillButton->Interactable());
  EXPECT_EQ(button.skillButtonText->GetText(), "Overload");
  EXPECT_TRUE(game.Press(kOverload)) << "ready again";
  EventManager::TriggerEvent(Event::OnGameResumed);
}

TEST_F(SkillScenario, TheLabelCountsDownInWholeSecondsTruncatedAndNeverBelowNone) {
  struct Case {
    const char* what;
    bool cooling;        // the cooldown rather than the active time
    float leftBefore;    // seconds left before the frame
    float frame;         // the frame's length
    const char* label;
  };
  for (const Case& c : {Case{"1.9 s left shows 1 s", false, 1.9f + kFrame, kFrame, "Gold Rush\n<size=75%>01s"},
                        Case{"under a second shows no time", false, 0.5f + kFrame, kFrame, "Gold Rush\n<size=75%>"},
                        Case{"a minute and a bit", false, 61.5f + kFrame, kFrame, "Gold Rush\n<size=75%>01m 01s"},
                        Case{"cooling down, 59.99 s", true, 59.99f + kFrame, kFrame, "Gold Rush\n<size=75%>59s"},
                        // A frame longer than what is left: held at 0, not a negative time.
                        Case{"a long frame on the last half second", true, 0.5f, 1.5f, "Gold Rush\n<size=75%>"}}) {
    SCOPED_TRACE(c.what);
    FaultyStorage folder;
    FakeClock wall;
    Game game(folder, wall);
    game.UnlockSkills();
    ASSERT_TRUE(game.Press(kGoldRush));
    SkillData& skill = game.Skill(kGoldRush);
    if (c.cooling) {
      skill.Deactivate(wall.Now());
      skill.remainingCooldown = c.leftBefore;
    } else {
      skill.remainingDuration = c.leftBefore;
    }
    game.scene.RunFrame(c.frame);
    SkillButtonController& button = *game.ButtonOf(kGoldRush);
    EXPECT_EQ(button.skillButtonText->GetText(), c.label);
    const float left = c.cooling ? skill.remainingCooldown : skill.remainingDuration;
    EXPECT_GE(left, 0.0f);
    EXPECT_GE(button.skillProgressBar->FillAmount(), 0.0f);
  }
}

TEST_F(SkillScenario, ASkillOfNoLengthEndsOnTheNextFrameWithoutDividingByItsLength) {
  Game game(storage, clock);
  game.UnlockSkills();
  game.SetTimes(kGoldRush, 0.0f, 0.0f);
  ASSERT_TRUE(game.Press(kGoldRush));
  game.RunFrames(1);
  EXPECT_EQ(game.Skill(kGoldRush).skillState, SkillState::OnCooldown);
  game.RunFrames(1);
  EXPECT_EQ(game.Skill(kGoldRush).skillState, SkillState::Inactive);
  EXPECT_EQ(game.ButtonOf(kGoldRush)->skillProgressBar->FillAmount(), 0.0f);
  EXPECT_EQ(game.messages, (std::vector<std::string>{"Gold Rush activated", "Gold Rush deactivated"}));
}

// Duration 30 s, cooldown 60 s, pressed and the game closed at once.
TEST_F(SkillScenario, AGameClosedWhileASkillRanFindsItCoolingDownOrReady) {
  struct Case {
    double closedSeconds;
    SkillState state;
    float cooldownLeft;
  };
  for (const Case& c : {Case{45.0, SkillState::OnCooldown, 45.0f}, Case{100.0, SkillState::Inactive, 0.0f}}) {
    SCOPED_TRACE(c.closedSeconds);
    FaultyStorage folder;
    FakeClock wall;
    {
      Game first(folder, wall);
      first.UnlockSkills();
      first.SetTimes(kGoldRush, 30.0f, 60.0f);
      ASSERT_TRUE(first.Press(kGoldRush));
      first.Quit();
    }
    wall.Advance(Duration(c.closedSeconds));
    Game second(folder, wall);
    second.SetTimes(kGoldRush, 30.0f, 60.0f);
    second.RunFrames(1);
    SkillData& skill = second.Skill(kGoldRush);
    EXPECT_EQ(skill.skillState, c.state);
    EXPECT_NEAR(skill.remainingCooldown, c.cooldownLeft, 0.05f);
    EXPECT_EQ(skill.remainingDuration, 0.0f);
    EXPECT_FLOAT_EQ(second.Get<FloatVariable>("currentGoldRushDropIncrease").RuntimeValue, 1.0f);
    second.RunFrames(2);  // the button has shown by now
    EXPECT_EQ(second.ButtonOf(kGoldRush)->skillButton->Interactable(), c.state == SkillState::Inactive);
  }
}

TEST_F(SkillScenario, ASkillRestoredRunningMultipliesDropsAndSpeedsTheTurretUntilItsTimeRunsOut) {
  {
    Game first(storage, clock);
    first.UnlockSkills();
    ASSERT_TRUE(first.Press(kGoldRush));
    ASSERT_TRUE(first.Press(kOverload));
    first.Quit();
  }
  clock.Advance(Duration(10.0));
  Game second(storage, clock);
  second.RunFrames(1);
  // Gold Rush runs 30 s and Overload 20 s: 20 s and 10 s are left.
  ASSERT_EQ(second.Skill(kGoldRush).skillState, SkillState::Active);
  ASSERT_EQ(second.Skill(kOverload).skillState, SkillState::Active);
  EXPECT_NEAR(second.Skill(kGoldRush).remainingDuration, 20.0f, 0.05f);
  EXPECT_NEAR(second.Skill(kOverload).remainingDuration, 10.0f, 0.05f);

  // A Scuttler's coin at wave 1 is worth its drop of 2 (+ 1 / 10 = 0): doubled, 4.
  second.Get<BoolVariable>("doubleResources").RuntimeValue = false;
  const auto& scuttler = second.Get<AttackerData>("scuttler");
  ASSERT_EQ(scuttler.MoneyDrop(), 2.0);
  const auto dropWorth = [&second, &scuttler] {
    SceneObject* coin = SimplePool::Spawn(*const_cast<SceneObject*>(second.game.Templates()->Find("Money Loot")),
                                          Vector3{}, 0.0f);
    auto* pickup = coin ? coin->GetComponent<PickupController>() : nullptr;
    if (!pickup) return -1.0;
    pickup->Initialize(&second.Get<ItemData>("moneyLoot"), &scuttler, Vector3{});
    const double worth = pickup->currencyDropped;
    SimplePool::Despawn(*coin);
    return worth;
  };
  EXPECT_EQ(dropWorth(), 4.0);

  // The turret's attack cooldown after a shot: 1 s at one shot a second, halved while Overload runs.
  auto* turret = second.scene.FindComponent<SingleBarrelTurretController>();
  ASSERT_NE(turret, nullptr);
  ASSERT_FLOAT_EQ(turret->GetTotalAttackSpeed(), 1.0f);
  turret->StartAttackCooldown();
  EXPECT_NEAR(turret->cooldownRemaining, 0.5f - kFrame, 1e-4f);

  second.RunFrames(11 * 60);  // Overload's 10 s are over
  EXPECT_EQ(second.Skill(kOverload).skillState, SkillState::OnCooldown);
  turret->StartAttackCooldown();
  EXPECT_NEAR(turret->cooldownRemaining, 1.0f - kFrame, 1e-4f);
  EXPECT_EQ(dropWorth(), 4.0) << "Gold Rush still has 9 s";
  second.RunFrames(10 * 60);
  EXPECT_EQ(second.Skill(kGoldRush).skillState, SkillState::OnCooldown);
  EXPECT_EQ(dropWorth(), 2.0);
}

TEST_F(SkillScenario, AResetLeavesEverySkillReadyWithItsEffectOffAndItsButtonHidden) {
  Game game(storage, clock);
  game.UnlockSkills();
  ASSERT_TRUE(game.Press(kGoldRush));
  ASSERT_TRUE(game.Press(kOverload));
  game.RunFrames(30);
  game.messages.clear();
  EventManager::TriggerEvent(Event::OnResetGame);
  for (const char* name : {kGoldRush, kOverload}) {
    SCOPED_TRACE(name);
    SkillData& skill = game.Skill(name);
    EXPECT_EQ(skill.skillState, SkillState::Inactive);
    EXPECT_EQ(skill.remainingDuration, 0.0f);
    EXPECT_EQ(skill.remainingCooldown, 0.0f);
    EXPECT_EQ(skill.durationStarted, SkillData::Epoch());
    SkillButtonController& button = *game.ButtonOf(name);
    EXPECT_FALSE(button.Object().ActiveSelf());
    EXPECT_TRUE(button.skillButton->Interactable());
    EXPECT_EQ(button.skillButtonText->GetText(), skill.SkillName());
  }
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("currentGoldRushDropIncrease").RuntimeValue, 1.0f);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("overloadSkillAttackSpeedup").RuntimeValue, 1.0f);
  EXPECT_THAT(game.messages, ::testing::UnorderedElementsAre("Gold Rush deactivated", "Overload deactivated"));
  // The next run shows them again once their features unlock again.
  game.UnlockSkills();
  EXPECT_TRUE(game.ButtonOf(kGoldRush)->Object().ActiveSelf());
  EXPECT_TRUE(game.Press(kGoldRush));
}

TEST_F(SkillScenario, ASaveKeepsEachSkillsTimesAndALoadAtTheSameInstantRestoresThem) {
  float goldLeft = 0.0f;
  float overloadCooldown = 0.0f;
  std::string goldStarted;
  {
    Game first(storage, clock);
    first.UnlockSkills();
    ASSERT_TRUE(first.Press(kGoldRush));
    ASSERT_TRUE(first.Press(kOverload));
    first.RunFrames(25 * 60);  // Overload's 20 s are over, Gold Rush has 5 s left
    ASSERT_EQ(first.Skill(kOverload).skillState, SkillState::OnCooldown);
    goldLeft = first.Skill(kGoldRush).remainingDuration;
    overloadCooldown = first.Skill(kOverload).remainingCooldown;
    goldStarted = FormatDateTimeText(first.Skill(kGoldRush).durationStarted);
    first.Quit();
  }
  std::string text;
  ASSERT_TRUE(storage.Read("saveData.txt", text).ok);
  EXPECT_NE(text.find("\"name\": \"goldRushSkill\""), std::string::npos);
  EXPECT_NE(text.find("\"name\": \"overloadSkill\""), std::string::npos);
  EXPECT_NE(text.find("\"durationStarted\": \"" + goldStarted + "\""), std::string::npos);
  EXPECT_NE(text.find("\"cooldownStarted\": \"01/01/1970 00:00:00+00:00\""), std::string::npos)
      << "the cooldown start of a skill that has not cooled down yet is the epoch";

  // A record of a skill this version no longer has stays in the file through later saves.
  const std::string section = "\"skills\": [\n";
  const std::size_t at = text.find(section);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + section.size(),
              "    {\"name\": \"retiredSkill\", \"remainingDuration\": 3.0, \"remainingCooldown\": 4.0, "
              "\"durationStarted\": null, \"cooldownStarted\": null},\n");
  ASSERT_TRUE(storage.Write("saveData.txt", text).ok);

  Game second(storage, clock);
  second.RunFrames(1);
  EXPECT_EQ(second.Skill(kGoldRush).skillState, SkillState::Active);
  // About what was left: the load comes a frame or two after the save.
  EXPECT_NEAR(second.Skill(kGoldRush).remainingDuration, goldLeft, 0.1f);
  EXPECT_EQ(FormatDateTimeText(second.Skill(kGoldRush).durationStarted), goldStarted);
  EXPECT_EQ(second.Skill(kOverload).skillState, SkillState::OnCooldown);
  EXPECT_NEAR(second.Skill(kOverload).remainingCooldown, overloadCooldown, 0.1f);
  second.Quit();
  ASSERT_TRUE(storage.Read("saveData.txt", text).ok);
  EXPECT_NE(text.find("\"name\": \"retiredSkill\""), std::string::npos);
}

TEST_F(SkillScenario, ASkillNeverUsedInitialisesReadyFromEpochOrMissingDates) {
  for (const bool withDates : {true, false}) {
    SCOPED_TRACE(withDates ? "epoch dates" : "no dates");
    FaultyStorage folder;
    FakeClock wall;
    {
      Game first(folder, wall);
      first.UnlockSkills();
      first.Quit();
    }
    std::string text;
    ASSERT_TRUE(folder.Read("saveData.txt", text).ok);
    if (!withDates) {
      for (std::size_t at = text.find("\"01/01/1970 00:00:00+00:00\""); at != std::string::npos;
           at = text.find("\"01/01/1970 00:00:00+00:00\"")) {
        text.replace(at, 27, "null");
      }
      ASSERT_TRUE(folder.Write("saveData.txt", text).ok);
    } else {
      EXPECT_NE(text.find("\"cooldownStarted\": \"01/01/1970 00:00:00+00:00\""), std::string::npos);
    }
    Game second(folder, wall);
    second.RunFrames(2);
    for (const char* name : {kGoldRush, kOverload}) {
      EXPECT_EQ(second.Skill(name).skillState, SkillState::Inactive) << name;
      EXPECT_TRUE(second.ButtonOf(name)->skillButton->Interactable()) << name;
    }
    EXPECT_TRUE(second.Press(kGoldRush));
  }
}

// A hand-edited or damaged skills section: a time left that no time can be and a start that
// cannot be read are each one warning, and the skill comes back ready rather than running for a
// time nobody can tell; the other skill's record still loads.
TEST_F(SkillScenario, UnreadableSavedTimesAreWarnedAboutAndLeaveTheSkillReady) {
  {
    Game first(storage, clock);
    first.UnlockSkills();
    ASSERT_TRUE(first.Press(kGoldRush));
    ASSERT_TRUE(first.Press(kOverload));
    first.Quit();
  }
  std::string text;
  ASSERT_TRUE(storage.Read("saveData.txt", text).ok);
  const std::size_t gold = text.find("\"name\": \"goldRushSkill\"");
  ASSERT_NE(gold, std::string::npos);
  const auto replaceAfter = [&text, gold](const std::string& key, const std::string& value) {
    const std::size_t from = text.find(key, gold) + key.size();
    const std::size_t to = text.find_first_of(",\n", from);
    text.replace(from, to - from, value);
  };
  replaceAfter("\"remainingDuration\": ", "-5.0");
  replaceAfter("\"durationStarted\": ", "\"not a date\"");
  ASSERT_TRUE(storage.Write("saveData.txt", text).ok);

  LogCapture log;
  Game second(storage, clock);
  second.RunFrames(1);
  EXPECT_EQ(log.Count("Skill goldRushSkill: remainingDuration"), 1);
  EXPECT_EQ(log.Count("Skill goldRushSkill: durationStarted \"not a date\" cannot be read"), 1);
  EXPECT_EQ(second.Skill(kGoldRush).skillState, SkillState::Inactive)
      << "no active time is left, and a cooldown counted from never is over";
  EXPECT_EQ(second.Skill(kOverload).skillState, SkillState::Active);
}

// Gold Rush (30 s) pressed, then between two starts of the game the clock is moved. What is
// left never grows beyond what was left when the game closed, a clock set forward ends both
// times, and a change of time zone changes nothing: the instants are compared in UTC.
TEST_F(SkillScenario, TheWallClockBetweenTwoStartsNeverGivesTimeBack) {
  struct Case {
    const char* what;
    double playedSeconds;  // after the press, before closing
    double movedSeconds;   // the clock's move while closed
    int offsetMinutes;     // the time zone found on the return
    SkillState state;
    float durationLeft;
    float cooldownLeft;
  };
  constexpr double kDay = 86400.0;
  const Case cases[] = {
      {"closed 10 s", 5.0, 10.0, 0, SkillState::Active, 15.0f, 60.0f},
      {"set back a day while running", 5.0, -kDay, 0, SkillState::Active, 25.0f, 60.0f},
      {"set back a day while cooling down", 40.0, -kDay, 0, SkillState::OnCooldown, 0.0f, 50.0f},
      {"set back 5 s while cooling down", 40.0, -5.0, 0, SkillState::OnCooldown, 0.0f, 50.0f},
      {"set forward a year while running", 5.0, 365.0 * kDay, 0, SkillState::Inactive, 0.0f, 0.0f},
      {"set forward a year while cooling down", 40.0, 365.0 * kDay, 0, SkillState::Inactive, 0.0f, 0.0f},
      {"closed 45 s, five hours east", 0.0, 45.0, 300, SkillState::OnCooldown, 0.0f, 45.0f},
      {"closed 45 s, eight hours west", 0.0, 45.0, -480, SkillState::OnCooldown, 0.0f, 45.0f},
      {"closed 10 s, an hour east", 5.0, 10.0, 60, SkillState::Active, 15.0f, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyStorage folder;
    FakeClock wall;
    {
      Game first(folder, wall);
      first.UnlockSkills();
      first.SetTimes(kGoldRush, 30.0f, 60.0f);
      ASSERT_TRUE(first.Press(kGoldRush));
      first.RunFrames(static_cast<int>(c.playedSeconds * 60.0));
      first.Quit();
    }
    wall.Set(DateTime{(wall.Now() + Duration(c.movedSeconds)).utc, c.offsetMinutes});
    Game second(folder, wall);
    second.SetTimes(kGoldRush, 30.0f, 60.0f);
    second.RunFrames(1);
    SkillData& skill = second.Skill(kGoldRush);
    EXPECT_EQ(skill.skillState, c.state);
    EXPECT_NEAR(skill.remainingDuration, c.durationLeft, 0.1f);
    EXPECT_NEAR(skill.remainingCooldown, c.cooldownLeft, 0.1f);
    EXPECT_FLOAT_EQ(second.Get<FloatVariable>("currentGoldRushDropIncrease").RuntimeValue,
                    c.state == SkillState::Active ? 2.0f : 1.0f);
  }
}

TEST_F(SkillScenario, ReturningToTheGameRecomputesARunningSkillFromTheWallClock) {
  Game game(storage, clock);
  game.UnlockSkills();
  ASSERT_TRUE(game.Press(kGoldRush));
  // The game was in the background for 40 s: no frames ran, the wall clock went on.
  clock.Advance(Duration(40.0));
  EventManager::TriggerEvent(Event::OnOfflineProgressLoaded,
                             EventParam(std::vector<EventValue>{clock.Now(), std::int32_t{10}}));
  EXPECT_EQ(game.Skill(kGoldRush).skillState, SkillState::OnCooldown);
  EXPECT_NEAR(game.Skill(kGoldRush).remainingCooldown, 170.0f, 0.1f);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("currentGoldRushDropIncrease").RuntimeValue, 1.0f)
      << "the boost ends with the active time even though nobody saw it end";
}

}  // namespace
}  // namespace redoubt
