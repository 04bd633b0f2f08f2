// The shipped missions on the game's own scene: the daily draw over a fortnight and the order in
// which the missions window offers a lifetime chain.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/EventManager.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionListItemController.h"
#include "progression/missions/MissionManager.h"
#include "progression/missions/MissionPanelController.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

DateTime At(int year, int month, int day, int hour) { return DateTime::FromLocal({year, month, day, hour, 0, 0, 0}, 60); }

class MissionScenario : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // Loads the content, builds the scene from it and then runs two frames. Fatal assertions cannot
  // be used in a constructor, so a failed step is recorded and the manager may stay null, which is
  // why a test that uses it checks it first.
  MissionScenario() {
    EXPECT_TRUE(content.Load(DefaultContentFolder()).Ok());
    EXPECT_TRUE(game.Build(scene, {content.store, clock, &storage}).Ok());
    for (int i = 0; i < 2; ++i) scene.RunFrame(1.0f / 60.0f);  // a new game: the first day's set is drawn
    manager = scene.FindComponent<MissionManager>();
  }

  // The name must belong to a mission of the loaded content, as the result of the lookup is
  // dereferenced unchecked.
  MissionData& Mission(const char* name) { return *content.store.Find<MissionData>(name); }

  // Storage, clock and content are declared before the scene that is built on them. Members are
  // destroyed in reverse, so the scene goes first, while they still exist.
  FaultyStorage storage;
  FakeClock clock{At(2026, 12, 1, 9)};
  GameContent content;
  GameScene game;
  Scene scene;
  MissionManager* manager = nullptr;
};

TEST_F(MissionScenario, EachDayOfTheShippedPoolDrawsThreeDifferentDailyMissions) {
  ASSERT_NE(manager, nullptr);
  std::set<std::string> drawn;
  for (int day = 1; day <= 14; ++day) {
    // The clock has to move before the missions are set up again, because the draw is made for the
    // day the clock shows.
    clock.Set(At(2026, 12, day, 9));
    manager->InitializeMissions();
    std::set<std::string> today;
    for (const MissionData* mission : manager->TodaysDailyMissions()) {
      EXPECT_EQ(mission->GetMissionType(), MissionType::Daily) << mission->Name();
      // A set keeps a repeated name once, so a mission drawn twice would leave fewer than three
      // here while the manager's own list still holds three.
      today.insert(mission->Name());
    }
    EXPECT_EQ(manager->TodaysDailyMissions().size(), 3u) << "day " << day;
    EXPECT_EQ(today.size(), 3u) << "day " << day << ": a mission drawn twice";
    drawn.insert(today.begin(), today.end());
  }
  // If each day drew the same set, the union over the fortnight would hold exactly three names.
  EXPECT_GT(drawn.size(), 3u) << "the days draw from the whole pool, not one set";
}

// A chain's missions all count from the start, but the missions window lists a step only once
// the one before it has been collected.
TEST_F(MissionScenario, TheMissionsWindowListsALifetimeChainOneStepAtATimeInOrder) {
  SceneObject* root = game.UiRoot()->FindChild("Missions Window");
  ASSERT_NE(root, nullptr);
  auto* panel = root->GetComponentInChildren<MissionPanelController>();
  ASSERT_NE(panel, nullptr);
  // Fills the tab anew on each call and collects its entries, so each result shows the missions as
  // they stand at that moment. After a kill or a collected reward the list has to be asked for
  // again.
  const auto listed = [&] {
    panel->PopulateLifetimeTab();
    std::vector<MissionListItemController*> entries;
    for (SceneObject* item : panel->lifetimeMissionListItems) {
      if (auto* entry = item->GetComponent<MissionListItemController>()) entries.push_back(entry);
    }
    return entries;
  };
  const auto names = [](const std::vector<MissionListItemController*>& entries) {
    std::set<std::string> result;
    for (const MissionListItemController* entry : entries) result.insert(entry->missionData->Name());
    return result;
  };
  std::set<std::string> shown = names(listed());
  EXPECT_TRUE(shown.contains("lifetimeKills1"));
  EXPECT_FALSE(shown.contains("lifetimeKills2"));

  // Kills are reported one by one through the event the game uses for its stats. A thousand are
  // enough to finish the second step as well, which the next check confirms.
  for (int i = 0; i < 1000; ++i) {
    EventManager::TriggerEvent(Event::OnStatChanged,
                               EventParam(std::vector<EventValue>{std::string("Attackers Killed"), 1.0, StatOperation::Add}));
  }
  EXPECT_EQ(Mission("lifetimeKills2").GetMissionStatus(), MissionStatus::Finished) << "it counted all along";
  shown = names(listed());
  EXPECT_FALSE(shown.contains("lifetimeKills2")) << "not before its predecessor is collected";
  // Collects through the listed entry, as a player would, and not on the mission itself. The loop
  // walks its own copy of the list, so a change to the panel's items does not disturb it.
  for (MissionListItemController* entry : listed()) {
    if (entry->missionData->Name() == std::string("lifetimeKills1")) entry->CollectReward();
  }
  EXPECT_TRUE(Mission("lifetimeKills1").RewardCollected());
  shown = names(listed());
  EXPECT_FALSE(shown.contains("lifetimeKills1"));
  EXPECT_TRUE(shown.contains("lifetimeKills2"));
  // Collecting one step uncovers just the next: the third waits until the second has been
  // collected.
  EXPECT_FALSE(shown.contains("lifetimeKills3"));
}

}  // namespace
}  // namespace redoubt
