// Starting and finishing research through the manager on a fake wall clock: what may start,
// what it costs, what the statistics hear, and the tiers of the "Alien" list after a finish.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/StatOperation.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"
#include "progression/pricing/PricedItem.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchListData.h"
#include "progression/research/ResearchManager.h"

namespace redoubt {
namespace {

StatModifier Adds(float amount) {
  StatModifier modifier;
  modifier.operationType = OperationType::Add;
  modifier.valueModifier = amount;
  return modifier;
}

// Two research items of one tiered group, each priced 10 + 5 per level and taking 30 s a level.
class ResearchManagerTest : public ::testing::Test {
 protected:
  ResearchManagerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    resources.value = &held;
    for (ResearchData* item : {&item, &other}) {
      item->currency = &resources;
      item->baseCost = 10;
      item->costIncreaseModifier = Adds(5.0f);
      item->duration = 30.0f;
      item->durationIncrease = 0.0f;
    }
    tier.InitialValue = tier.RuntimeValue = 1;
    group.tier = &tier;
    group.researchResourceDropModifier = &drop;
    group.research = {&item, &other};
    list.title = "Alien";
    list.researchGroups = {&group};
    scene.CreateObject("Research Manager")
        .AddComponent<ResearchManager>(ResearchManager::Definition{.researchLists = {&list}, .clock = &clock});
    statListener = EventListener::FromCallable([this](const EventParam& p) {
      const auto* key = p.TryGet<std::string>(0);
      const auto* amount = p.TryGet<std::int32_t>(1);
      if (key && *key == "Num Research Levels Queued" && amount && p.Get<StatOperation>(2) == StatOperation::Add) {
        queuedStat += *amount;
      }
    });
    EventManager::StartListening(Event::OnStatChanged, statListener);
  }
  ~ResearchManagerTest() override { EventManager::StopListening(Event::OnStatChanged, statListener); }

  void Queue(ResearchData& research, int state = PricedItem::kMultiplierX1) {
    EventManager::TriggerEvent(Event::OnResearchQueued, EventParam(std::vector<EventValue>{
                                                            static_cast<DataAsset*>(&research), std::int32_t{state}}));
  }
  void Wait(double seconds) {
    clock.Advance(Duration(seconds));
    scene.RunFrame(1.0f / 60.0f);
  }

  Scene scene;
  FakeClock clock;
  DoubleVariable held{"researchResourceAmount"};
  CurrencyData resources{"Research Resource"};
  ResearchData item{"item"};
  ResearchData other{"other"};
  IntVariable tier{"alienTier"};
  IntVariable drop{"alienDropModifier"};
  ResearchGroupData group{"alienGroup"};
  ResearchListData list{"alienResearch"};
  EventListener statListener;
  int queuedStat = 0;
};

TEST_F(ResearchManagerTest, ResearchStartsWithExactlyItsPriceAndNotWithLess) {
  struct Case {
    double held;
    bool starts;
    double left;
  };
  for (const Case& c : {Case{9.0, false, 9.0}, Case{10.0, true, 0.0}, Case{10.5, true, 0.5}}) {
    SCOPED_TRACE(c.held);
    item.researchInProgress = false;
    item.numResearchQueued = 0;
    held.RuntimeValue = c.held;
    Queue(item);
    EXPECT_EQ(item.researchInProgress, c.starts);
    EXPECT_EQ(item.numResearchQueued, c.starts ? 1 : 0);
    EXPECT_DOUBLE_EQ(held.RuntimeValue, c.left);
  }
}

// A research capped at level 3 and standing at 2: its last level (10 + 5 x 2 = 20) can be
// bought, whatever the multiplier asks for, and after it arrives nothing more can.
TEST_F(ResearchManagerTest, TheLastLevelOfACappedResearchCanBeBoughtAndNoMore) {
  for (const int state : {PricedItem::kMultiplierX1, PricedItem::kMultiplierX10, PricedItem::kMultiplierMax}) {
    SCOPED_TRACE(state);
    item.maxUpgradeLevel = 3;
    item.Level = 2;
    held.RuntimeValue = 100.0;
    Queue(item, state);
    ASSERT_TRUE(item.researchInProgress);
    EXPECT_EQ(item.numResearchQueued, 1);
    EXPECT_DOUBLE_EQ(held.RuntimeValue, 80.0);
    Wait(30.0);
    EXPECT_FALSE(item.researchInProgress);
    EXPECT_EQ(item.Level, 3);
    EXPECT_TRUE(item.AtMaxLevel());
    Queue(item, state);
    EXPECT_FALSE(item.researchInProgress);
    EXPECT_DOUBLE_EQ(held.RuntimeValue, 80.0) << "nothing paid past the cap";
  }
}

// The statistic counts every level paid for at its start: 1, then 10 more (10 + 5 x k for k of
// 1 to 10 costs 375), and nothing for a refused start.
TEST_F(ResearchManagerTest, EveryStartCountsTheLevelsItQueues) {
  held.RuntimeValue = 1000.0;
  Queue(item);
  EXPECT_EQ(queuedStat, 1);
  Queue(item);
  EXPECT_EQ(queuedStat, 1) << "refused while running";
  Wait(30.0);
  Queue(item, PricedItem::kMultiplierX10);
  EXPECT_EQ(item.numResearchQueued, 10);
  EXPECT_EQ(queuedStat, 11);
  EXPECT_DOUBLE_EQ(held.RuntimeValue, 1000.0 - 10.0 - 375.0);
}

// Every 200 levels in the group raise its tier: 150 + 49 stands at tier 1; the level that
// finishes makes 200 and tier 2 as it arrives, not at the next load.
TEST_F(ResearchManagerTest, AFinishedResearchRecalculatesItsGroupsTier) {
  item.Level = 150;
  other.Level = 49;
  held.RuntimeValue = 1e6;
  Queue(other);
  Wait(29.0);
  EXPECT_EQ(tier.RuntimeValue, 1);
  Wait(1.0);
  ASSERT_EQ(other.Level, 50);
  EXPECT_EQ(tier.RuntimeValue, 2);
  EXPECT_EQ(drop.RuntimeValue, 1);
}

}  // namespace
}  // namespace redoubt
