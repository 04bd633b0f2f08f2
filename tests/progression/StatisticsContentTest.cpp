/*
 * Loads statistics content through a store and checks both the real JSON files and two records
 * that must be refused. A fixture registers the core and statistics kinds with one registry, and
 * the store built on it turns files or inline text into objects. The first test walks from the
 * group list through groups and statistics down to their counters. The other two read the load
 * result's message to see that it leads to the bad record.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/content/ContentStore.h"
#include "core/content/CoreContentKinds.h"
#include "progression/statistics/StatisticsContentKinds.h"
#include "progression/statistics/StatisticsData.h"
#include "progression/statistics/StatisticsGroupData.h"
#include "progression/statistics/StatisticsGroupListData.h"

namespace redoubt {
namespace {

class StatisticsContentTest : public ::testing::Test {
 protected:
  StatisticsContentTest() {
    RegisterCoreContentKinds(registry);
    RegisterStatisticsContentKinds(registry);
  }

  ContentRegistry registry;
  // Members are built in declaration order, so the registry must stand above the store made from
  // it. The store already exists when the constructor body registers the kinds.
  ContentStore store{registry};
};

TEST_F(StatisticsContentTest, EveryKeyTheGameRaisesIsAStatisticNamedLikeItsCounter) {
  const ContentLoadResult result = store.LoadFiles({"content/core.json", "content/statistics.json"});
  ASSERT_TRUE(result.Ok()) << result.Message();
  const auto* list = store.Find<StatisticsGroupListData>("statisticsGroupsList");
  ASSERT_NE(list, nullptr);

  // A set folds a statistic listed in several groups into one entry, so the count below is 1 for a
  // listed key and 0 for a missing one.
  std::set<std::string> listed;
  for (const StatisticsGroupData* group : list->StatisticsGroups()) {
    for (const StatisticsData* statistic : group->Statistics()) {
      EXPECT_EQ(statistic->Label(), statistic->Stat()->Name());
      listed.insert(statistic->Label());
    }
  }
  // Keys must match a label to the letter, since a change raised under an unknown key reaches no
  // counter.
  for (const char* key : {"Damage Done To Attackers", "Attackers Killed", "Bosses Killed", "Time Played Active",
                          "Time Played This Prestige Active", "Time Played Total", "Time Played This Prestige Total",
                          "Time Played This Prestige", "Money Collected", "Research Resources Collected",
                          "Redoubt Condition Repaired", "Redoubt Levels Gained", "Num Research Levels Queued",
                          "Prestige Medals Collected", "Gold Rush Used", "Overload Used", "Waves Advanced",
                          "Waves Completed", "Daily Missions Completed", "Lifetime Missions Completed",
                          "Stars Collected"}) {
    EXPECT_EQ(listed.count(key), 1u) << key;
  }
}

TEST_F(StatisticsContentTest, LabelThatDiffersFromItsCounterIsAContentError) {
  const ContentLoadResult result = store.LoadText("stats.json", R"([
    {"kind": "IntVariable", "name": "Waves Completed", "InitialValue": 0},
    {"kind": "StatisticsData", "name": "wavesStatistic", "label": "Waves Complete",
     "stat": "Waves Completed", "statType": "Integer"}
  ])");
  // "Waves Complete" lacks the last letter of its counter's name. The message must give the file,
  // the record, the field and the name that was expected.
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Message().find("stats.json"), std::string::npos) << result.Message();
  EXPECT_NE(result.Message().find("wavesStatistic"), std::string::npos) << result.Message();
  EXPECT_NE(result.Message().find("field \"label\""), std::string::npos) << result.Message();
  EXPECT_NE(result.Message().find("\"Waves Completed\""), std::string::npos) << result.Message();
}

TEST_F(StatisticsContentTest, CounterMustBeANumber) {
  const ContentLoadResult result = store.LoadText("stats.json", R"([
    {"kind": "BoolVariable", "name": "Flag", "InitialValue": false},
    {"kind": "StatisticsData", "name": "flagStatistic", "label": "Flag", "stat": "Flag", "statType": "Integer"}
  ])");
  // The label equals the counter's name here, which leaves the bool counter as the reason for the
  // refusal.
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Message().find("flagStatistic"), std::string::npos) << result.Message();
  EXPECT_NE(result.Message().find("field \"stat\""), std::string::npos) << result.Message();
}

}  // namespace
}  // namespace redoubt
