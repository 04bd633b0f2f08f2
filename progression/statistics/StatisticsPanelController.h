#pragma once
// The statistics window: one heading per group and a line per statistic whose value is not 0;
// a group with nothing to show gets no heading.

#include <string>
#include <vector>

#include "platform/Component.h"

namespace redoubt {

class StatisticsGroupData;
class Text;

class StatisticsPanelController : public Component {
 public:
  struct Definition {
    Text* description = nullptr;
    std::vector<StatisticsGroupData*> statisticsGroups{};
  };

  StatisticsPanelController() = default;
  explicit StatisticsPanelController(const Definition& definition)
      : description(definition.description), statisticsGroups(definition.statisticsGroups) {}

  // Bound to the control that opens the panel: builds the text and opens the window.
  void OpenPanel();

  Text* description = nullptr;
  std::vector<StatisticsGroupData*> statisticsGroups;
  bool groupHasNoStats = false;
  std::string descriptionText;
};

}  // namespace redoubt
