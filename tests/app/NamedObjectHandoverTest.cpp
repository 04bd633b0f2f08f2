// The missions window and its manager are handed over when the scene is built, so another
// object that happens to share their names changes nothing.

#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/ScriptedPlayer.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionManager.h"
#include "progression/missions/MissionPanelController.h"

namespace redoubt {
namespace {

TEST(NamedObjectHandover, TheMissionsWindowAndItsManagerAreFoundByReferenceNotByName) {
  Random::Shared().Seed(1);
  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  ASSERT_TRUE(content.Load(DefaultContentFolder()).Ok());
  // Built first, so a lookup by name would find these.
  const SceneObject& managerDecoy = scene.CreateObject("Mission Manager");
  const SceneObject& windowDecoy = scene.CreateObject("Missions Window");
  ASSERT_TRUE(game.Build(scene, {content.store, clock, &storage, true}).Ok());
  ScriptedPlayer& player = game.AddScriptedPlayer(scene, true, "");
  const float frame = 1.0f / 60.0f;
  for (int i = 0; i < 30; ++i) {
    clock.Advance(Duration(static_cast<double>(frame)));
    scene.RunFrame(frame);
  }

  const auto* manager = scene.FindComponent<MissionManager>();
  const SceneObject* window = game.Links().missionsWindow;
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(&manager->Object(), &managerDecoy);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window, &windowDecoy);
  const auto* panel = window->GetComponentInChildren<MissionPanelController>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->missionManager, manager);

  MissionData& mission = *content.store.Find<MissionData>("lifetimeKills1");
  mission.CurrentProgress = mission.targetValue;
  mission.UpdateStatus();
  EXPECT_EQ(player.CollectMissions(), 1);
  EXPECT_TRUE(mission.RewardCollected());
}

}  // namespace
}  // namespace redoubt
