// An attacker of a shipped kind on the game's own battlefield: it walks in, dies to shots and
// leaves its loot and splat, with the templates and links the modules build.

#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "core/EventManager.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

class AttackerSceneTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  AttackerSceneTest() {
    EXPECT_TRUE(content.Load(DefaultContentFolder()).Ok());
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
  }

  AttackerController& Spawn(const char* kindName, Vector3 position) {
    auto* kind = content.store.Find<AttackerData>(kindName);
    EXPECT_NE(kind, nullptr) << kindName;
    SceneObject& attackerTemplate = const_cast<SceneObject&>(*game.Templates()->Find("Attacker"));
    SceneObject* object = SimplePool::Spawn(attackerTemplate, position, 0.0f);
    object->SetName(kind->AttackerName());
    auto* controller = object->GetComponent<AttackerController>();
    controller->Initialize(kind, kind->Health(), kind->Damage(), kind->Speed(), nullptr);
    return *controller;
  }

  int Active(std::string_view tag) const {
    int n = 0;
    for (SceneObject* object : scene.FindAllWithTag(tag)) n += object->ActiveInHierarchy() ? 1 : 0;
    return n;
  }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

TEST_F(AttackerSceneTest, AKilledAttackerDropsItsMoneyAndLeavesASplatOnceItsDieAnimationEnds) {
  AttackerController& scuttler = Spawn("scuttler", {5, 0, 0});
  Damage shot;
  shot.damage = 10.0;
  EXPECT_TRUE(scuttler.TakeDamage(nullptr, shot, {1, 0}));
  EXPECT_EQ(Active("Drop"), 1);
  // The die clip lasts half a second; the wave's next spawn, at 0.75 s, may take the same
  // object back out of the pool, so look before then.
  for (int frame = 0; frame < 40; ++frame) scene.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(scuttler.Object().ActiveSelf());
  EXPECT_EQ(Active("Decal"), 1);
}

TEST_F(AttackerSceneTest, ABossNameHangsUnderTheLabelLayer) {
  AttackerController& boss = Spawn("hiveBrute", {0, 6, 0});
  ASSERT_NE(boss.bossName, nullptr);
  ASSERT_NE(boss.bossName->Parent(), nullptr);
  EXPECT_EQ(boss.bossName->Parent()->Name(), "Attacker Labels");
  EXPECT_EQ(boss.bossName->GetComponent<Text>()->GetText(), "Hive Brute");
}

}  // namespace
}  // namespace redoubt
