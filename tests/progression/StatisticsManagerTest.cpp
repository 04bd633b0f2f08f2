/*
 * Drives the statistics manager through the event bus alone: changes, saves and loads are raised
 * as events, and the outcome is read from the counter variables and the save record. The fixture
 * wires five counters of three numeric kinds into two groups, with one counter in both, and hands
 * the group list to the manager. The tests then cover how amounts convert, which changes are
 * ignored, and how the saved section is built and matched on loading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progression/statistics/StatisticsData.h"
#include "progression/statistics/StatisticsGroupData.h"
#include "progression/statistics/StatisticsGroupListData.h"
#include "progression/statistics/StatisticsManager.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// Pairs a counter with the statistic that points at it. Because data.stat holds the address of the
// sibling member, a copy would still point at the counter of the original.
template <class TVariable>
struct TestStat {
  // The asset name gets a suffix so that it differs from the label; the label is the key used in
  // change events and in the save.
  explicit TestStat(const std::string& label) : value(label), data(label + " Statistic") {
    data.label = label;
    data.stat = &value;
  }
  TVariable value;
  StatisticsData data;
};

class StatisticsManagerTest : public ::testing::Test {
 protected:
  StatisticsManagerTest() {
    // The order here is the order of the saved entries. The shared counter sits in both groups on
    // purpose.
    combat.statistics = {&waves.data, &accuracy.data, &timeTotal.data, &shared.data};
    economy.statistics = {&stars.data, &shared.data};
    list.statisticsGroups = {&combat, &economy};
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    scene.CreateObject("Statistics Manager")
        .AddComponent<StatisticsManager>(StatisticsManager::Definition{.statisticsGroupsList = &list});
  }

  // The payload is a list in fixed order: key, amount, operation. The amount keeps its own type,
  // which lets a test send a double or a string to an int counter.
  static void Raise(const std::string& key, EventValue amount, StatOperation operation) {
    EventManager::TriggerEvent(Event::OnStatChanged,
                               EventParam(std::vector<EventValue>{key, std::move(amount), operation}));
  }
  void Save() { EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&saveData)})); }
  void Load() { EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&saveData)})); }

  Scene scene;
  TestStat<IntVariable> waves{"Waves Completed"};
  TestStat<FloatVariable> accuracy{"Accuracy"};
  TestStat<DoubleVariable> timeTotal{"Time Played Total"};
  TestStat<DoubleVariable> stars{"Stars Collected"};
  TestStat<IntVariable> shared{"Shared Counter"};
  StatisticsGroupData combat{"Combat Statistics"};
  StatisticsGroupData economy{"Economy Statistics"};
  StatisticsGroupListData list{"statisticsGroupsList"};
  SaveData saveData;
};

TEST_F(StatisticsManagerTest, AddAndSetApplyInTheKindOfTheCounter) {
  struct Case {
    const char* what;
    StatisticsData* statistic;
    EventValue amount;
    StatOperation operation;
    double expected;  // from a start of 4 (1.5 for the float)
  };
  const std::vector<Case> cases = {
      {"int add", &waves.data, std::int32_t{1}, StatOperation::Add, 5.0},
      {"int set", &waves.data, std::int32_t{7}, StatOperation::Set, 7.0},
      {"int from double truncates", &waves.data, 2.9, StatOperation::Add, 6.0},
      {"int from negative double truncates", &waves.data, -2.9, StatOperation::Add, 2.0},
      {"float add", &accuracy.data, 0.25f, StatOperation::Add, 1.75},
      {"float set", &accuracy.data, 0.5f, StatOperation::Set, 0.5},
      {"double add", &stars.data, 2.5, StatOperation::Add, 6.5},
      {"double from int", &stars.data, std::int32_t{3}, StatOperation::Add, 7.0},
      {"double set", &stars.data, 0.0, StatOperation::Set, 0.0},
  };
  for (const Case& c : cases) {
    // Start values are restored for each case, so no result depends on the case before it.
    waves.value.RuntimeValue = 4;
    accuracy.value.RuntimeValue = 1.5f;
    stars.value.RuntimeValue = 4.0;
    Raise(c.statistic->Label(), c.amount, c.operation);
    EXPECT_EQ(c.statistic->CurrentValue(), c.expected) << c.what;
  }

  Raise("Time Played Total", 3600.0, StatOperation::Set);
  Raise("Time Played Total", 5.0, StatOperation::Add);
  EXPECT_EQ(timeTotal.value.RuntimeValue, 3605.0);
}

TEST_F(StatisticsManagerTest, EmptyUnknownAndMalformedChangesLeaveEveryCounterAlone) {
  waves.value.RuntimeValue = 4;
  LogCapture log;
  Raise("", std::int32_t{1}, StatOperation::Add);
  Raise("Waves Advanced", std::int32_t{1}, StatOperation::Add);
  // Keys are matched case-sensitively, so this one counts as unknown.
  Raise("waves completed", std::int32_t{1}, StatOperation::Add);
  Raise("Waves Completed", std::int32_t{1}, static_cast<StatOperation>(7));
  EXPECT_EQ(waves.value.RuntimeValue, 4);
  EXPECT_TRUE(log.Lines().empty());

  // A known key with an amount that is no number is the one change here that gets logged; the text
  // is not converted.
  Raise("Waves Completed", std::string("1"), StatOperation::Add);
  EXPECT_EQ(waves.value.RuntimeValue, 4);
  EXPECT_TRUE(log.Contains("Statistic \"Waves Completed\" changed without an amount and an operation"));
}

TEST_F(StatisticsManagerTest, CounterInTwoGroupsChangesAndSavesOncePerGroup) {
  // One event is applied once for each group that lists the counter: 0 + 1 + 1 = 2.
  Raise("Shared Counter", std::int32_t{1}, StatOperation::Add);
  EXPECT_EQ(shared.value.RuntimeValue, 2);

  Save();
  const auto& intStats = *saveData.statistics->intStats;
  // Waves Completed and Shared Counter from the first group, then Shared Counter again from the
  // second.
  ASSERT_EQ(intStats.size(), 3u);
  EXPECT_EQ(intStats[1].key, "Shared Counter");
  EXPECT_EQ(intStats[2].key, "Shared Counter");
  EXPECT_EQ(intStats[2].value, 2);

  shared.value.RuntimeValue = 0;
  Load();
  // Both saved entries hold 2 and loading assigns them; adding them up would give 4.
  EXPECT_EQ(shared.value.RuntimeValue, 2);
}

TEST_F(StatisticsManagerTest, SavingRebuildsTheSectionByKindInGroupOrder) {
  // The old section holds a key without a counter, a missing float list and an outdated value;
  // none of these may show in the saved result.
  saveData.statistics = StatsSaveData{};
  saveData.statistics->intStats->push_back({"Retired", 3});
  saveData.statistics->floatStats = std::nullopt;
  saveData.statistics->doubleStats->push_back({"Stars Collected", 99.0});
  waves.value.RuntimeValue = 12;
  accuracy.value.RuntimeValue = 0.75f;
  timeTotal.value.RuntimeValue = 3909.7;
  stars.value.RuntimeValue = 8.0;
  Save();
  // A second save must replace the lists: appending would leave six int entries instead of three.
  Save();

  const StatsSaveData& section = *saveData.statistics;
  ASSERT_EQ(section.intStats->size(), 3u);
  EXPECT_EQ((*section.intStats)[0].key, "Waves Completed");
  EXPECT_EQ((*section.intStats)[0].value, 12);
  ASSERT_EQ(section.floatStats->size(), 1u);
  EXPECT_EQ((*section.floatStats)[0].key, "Accuracy");
  EXPECT_EQ((*section.floatStats)[0].value, 0.75f);
  ASSERT_EQ(section.doubleStats->size(), 2u);
  EXPECT_EQ((*section.doubleStats)[0].key, "Time Played Total");
  EXPECT_EQ((*section.doubleStats)[0].value, 3909.7);
  EXPECT_EQ((*section.doubleStats)[1].key, "Stars Collected");
  EXPECT_EQ((*section.doubleStats)[1].value, 8.0);
}

TEST_F(StatisticsManagerTest, LoadingMatchesKeyAndKindAndKeepsCountersWithoutEntries) {
  waves.value.RuntimeValue = 4;
  stars.value.RuntimeValue = 6.0;
  Load();  // no section at all
  EXPECT_EQ(waves.value.RuntimeValue, 4);

  saveData.statistics = StatsSaveData{};
  // A missing list has to be tolerated, while the other lists are still read.
  saveData.statistics->intStats = std::nullopt;
  saveData.statistics->floatStats->push_back({"Waves Completed", 50.0f});  // wrong kind
  saveData.statistics->doubleStats->push_back({"Time Played Total", 120.5});
  saveData.statistics->doubleStats->push_back({"Unknown", 1.0});
  Load();
  EXPECT_EQ(waves.value.RuntimeValue, 4);
  EXPECT_EQ(stars.value.RuntimeValue, 6.0);
  EXPECT_EQ(timeTotal.value.RuntimeValue, 120.5);
}

}  // namespace
}  // namespace redoubt
