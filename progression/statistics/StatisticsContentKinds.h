#pragma once
// The asset kinds of the statistics: StatisticsData ("label", "stat", "statType": "Integer",
// "Float" or "Duration"), StatisticsGroupData ("label", "statistics") and
// StatisticsGroupListData ("statisticsGroups"). A statistic's counter must be an IntVariable,
// FloatVariable or DoubleVariable named exactly like its label: the label is the key senders
// raise, the counter's name the key the save file holds, and the two must not drift apart.

#include "core/content/ContentRegistry.h"

namespace redoubt {

void RegisterStatisticsContentKinds(ContentRegistry& registry);

}  // namespace redoubt
