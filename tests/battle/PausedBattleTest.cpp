// The battlefield while the game is paused (a window is open): time-driven things stand still
// and take up again where they stood, but a hit that still lands on the Redoubt counts.

#include "battle/redoubt/RedoubtController.h"
#include "tests/battle/AttackerFixture.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt::testing {
namespace {

TEST(PausedBattle, TheRedoubtTakesTheHitsThatLandWhilePaused) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  RedoubtValues values;
  RedoubtRig redoubt(scene, values);
  EventManager::TriggerEvent(Event::OnGamePaused);
  EXPECT_FALSE(redoubt.controller->TakeDamage(nullptr, testing::Hit(30.0), {}));
  EXPECT_EQ(values.health.RuntimeValue, 70);
  EXPECT_TRUE(redoubt.controller->TakeDamage(nullptr, testing::Hit(70.0), {})) << "the falling hit while paused";
  EXPECT_EQ(values.health.RuntimeValue, 0);
  EventManager::TriggerEvent(Event::OnGameResumed);
}

// A splat lies for five seconds of unpaused time: 2 before the pause, 10 paused, then 3 more.
TEST_F(AttackerFixture, ASplatDoesNotAgeWhilePaused) {
  SceneObject* decal = SimplePool::Spawn(Template("Splat Decal"), {1, 1, 0}, 0.0f);
  ASSERT_NE(decal, nullptr);
  RunSeconds(2.0f);
  EventManager::TriggerEvent(Event::OnGamePaused);
  RunSeconds(10.0f);
  EXPECT_TRUE(decal->ActiveSelf());
  EventManager::TriggerEvent(Event::OnGameResumed);
  RunSeconds(2.9f);
  EXPECT_TRUE(decal->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(decal->ActiveSelf());
}

}  // namespace
}  // namespace redoubt::testing
