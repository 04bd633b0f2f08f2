// The scripted player and the skills on the game's own scene: it presses each skill's button as
// soon as the skill is unlocked and ready and attackers are on the field, and never before.

#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/weapons/skills/SkillData.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScriptedPlayerSkills : public ::testing::Test {
 protected:
  ScriptedPlayerSkills() {
    Random::Shared().Seed(3);
    Input::Current() = Input{};
    EXPECT_TRUE(content.Load(DefaultContentFolder()).Ok());
    EXPECT_TRUE(game.Build(scene, {content.store, clock, &storage, true}).Ok());
    game.AddScriptedPlayer(scene, true, "");
  }
  ~ScriptedPlayerSkills() override { Input::Current() = Input{}; }

  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  double Used(const char* statistic) { return content.store.Find<DoubleVariable>(statistic)->RuntimeValue; }
  SkillData& Skill(const char* name) { return *content.store.Find<SkillData>(name); }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

TEST_F(ScriptedPlayerSkills, EachSkillIsPressedOnceUnlockedWhenReadyAndAgainWhenReadyAgain) {
  Seconds(10.0);
  ASSERT_NE(scene.FindWithTag("Attacker"), nullptr) << "the first wave is under way";
  EXPECT_EQ(Used("Gold Rush Used"), 0.0) << "locked until wave 8";
  EXPECT_EQ(Used("Overload Used"), 0.0);

  // Short skills, so that a few seconds show the player waiting for each to be ready again:
  // Gold Rush runs 2 s and cools down 3 s, Overload 1 s and 1 s.
  Skill("goldRushSkill").duration->RuntimeValue = 2.0f;
  Skill("goldRushSkill").cooldown->RuntimeValue = 3.0f;
  Skill("overloadSkill").duration->RuntimeValue = 1.0f;
  Skill("overloadSkill").cooldown->RuntimeValue = 1.0f;
  content.store.Find<IntVariable>("highestWave")->RuntimeValue = 12;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  Seconds(1.5);
  EXPECT_EQ(Used("Gold Rush Used"), 1.0);
  EXPECT_EQ(Used("Overload Used"), 1.0);
  EXPECT_EQ(Skill("goldRushSkill").skillState, SkillState::Active);
  // Presses come once a second, and a skill is ready a frame or two after its time and its
  // cooldown: Gold Rush (5 s) is pressed every 6 s, Overload (2 s) every 3 s. Within 9.5 s of
  // its first press: Gold Rush twice, Overload three or four times.
  Seconds(8.0);
  EXPECT_EQ(Used("Gold Rush Used"), 2.0);
  EXPECT_GE(Used("Overload Used"), 3.0);
  EXPECT_LE(Used("Overload Used"), 4.0);
}

}  // namespace
}  // namespace redoubt
