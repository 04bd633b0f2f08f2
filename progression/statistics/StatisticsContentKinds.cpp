/*
 * Registers the readers for statistics, their groups and the list of groups. While a statistic is
 * read, its counter is checked for a supported type and for a name equal to the label, so a
 * mismatch is reported at load time instead of showing up as events that change nothing.
 */
#include "progression/statistics/StatisticsContentKinds.h"

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/content/ContentReader.h"
#include "progression/statistics/StatisticsData.h"
#include "progression/statistics/StatisticsGroupData.h"
#include "progression/statistics/StatisticsGroupListData.h"

namespace redoubt {

void RegisterStatisticsContentKinds(ContentRegistry& registry) {
  registry.Register<StatisticsData>("StatisticsData", [](StatisticsData& statistic, ContentReader& reader) {
    statistic.label = reader.GetString("label");
    // Read as the common base because three variable types are allowed; the actual type is tested
    // below.
    statistic.stat = reader.GetRef<VariableBase>("stat");
    statistic.statType = reader.GetEnum<StatType>(
        "statType", {{"Integer", StatType::Integer}, {"Float", StatType::Float}, {"Duration", StatType::Duration}});
    VariableBase* stat = statistic.stat;
    // Without a counter there is nothing to compare, and CurrentValue then yields 0.
    if (!stat) return;
    if (!dynamic_cast<IntVariable*>(stat) && !dynamic_cast<FloatVariable*>(stat) &&
        !dynamic_cast<DoubleVariable*>(stat)) {
      reader.Fail("stat", "\"" + stat->Name() + "\" is not an IntVariable, FloatVariable or DoubleVariable");
      // Clearing the pointer keeps the unsupported variable out of counting and saving, which skip
      // a statistic without a counter.
      statistic.stat = nullptr;
      return;
    }
    // The manager searches by the counter's name, so label "Kills" with a counter named
    // "KillCount" would miss events raised as "Kills". The counter stays attached after this
    // report.
    if (stat->Name() != statistic.label) {
      reader.Fail("label", "\"" + statistic.label + "\" differs from the name of its stat \"" + stat->Name() +
                               "\"; the two must be equal");
    }
  });
  registry.Register<StatisticsGroupData>("StatisticsGroupData", [](StatisticsGroupData& group, ContentReader& reader) {
    group.label = reader.GetString("label");
    group.statistics = reader.GetRefList<StatisticsData>("statistics");
  });
  registry.Register<StatisticsGroupListData>(
      "StatisticsGroupListData", [](StatisticsGroupListData& list, ContentReader& reader) {
        list.statisticsGroups = reader.GetRefList<StatisticsGroupData>("statisticsGroups");
      });
}

}  // namespace redoubt
