#include "progression/statistics/StatisticsPanelController.h"

#include "core/EventManager.h"
#include "core/NumberFormatter.h"
#include "core/TimeFormatter.h"
#include "platform/ui/Text.h"
#include "progression/statistics/StatisticsData.h"
#include "progression/statistics/StatisticsGroupData.h"

namespace redoubt {
namespace {

std::string ValueText(const StatisticsData& statistic, double value) {
  switch (statistic.StatType()) {
    case StatType::Integer:
      return NumberFormatter::FormatBigNumber(value, true);
    case StatType::Float:
      return NumberFormatter::FormatBigNumber(value, false);
    case StatType::Duration:
      // Whole seconds, truncated toward zero; beyond the range of long there is nothing sane to
      // show, so such a value is clamped rather than converted undefinedly.
      if (!(value > -9.0e18 && value < 9.0e18)) value = value > 0 ? 9.0e18 : 0.0;
      return TimeFormatter::FormatTime(static_cast<long>(value));
  }
  return NumberFormatter::FormatBigNumber(value, false);
}

}  // namespace

void StatisticsPanelController::OpenPanel() {
  descriptionText.clear();
  for (const StatisticsGroupData* group : statisticsGroups) {
    if (!group) continue;
    groupHasNoStats = true;
    const std::size_t headingStart = descriptionText.size();
    descriptionText += "<align=\"center\"><size=110%><b>" + group->Label() + "</b></size></align>\n";
    for (const StatisticsData* statistic : group->Statistics()) {
      if (!statistic || !statistic->Stat()) continue;
      const double value = statistic->CurrentValue();
      if (value == 0.0) continue;
      groupHasNoStats = false;
      descriptionText += statistic->Label() + ": <color=yellow>" + ValueText(*statistic, value) + "</color>\n";
    }
    // Only this group's own heading goes: an earlier group may carry the same label.
    if (groupHasNoStats) descriptionText.erase(headingStart);
  }
  if (description) description->SetText(descriptionText);
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue{&Object()}));
}

}  // namespace redoubt
