#pragma once
// Restores research levels and running research from the save record on OnLoadGame, then tells
// whoever asked (the research manager) that research was loaded.

#include <functional>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class Clock;
class EventParam;
class ResearchListData;

class ResearchLoadController : public Component {
 public:
  struct Definition {
    std::vector<ResearchListData*> researchLists{};
    // Stands in for a start time the file holds but that cannot be read back.
    const Clock* clock = nullptr;
  };

  ResearchLoadController() = default;
  explicit ResearchLoadController(const Definition& definition)
      : researchLists(definition.researchLists), clock(definition.clock) {}

  void OnLoadGame(const EventParam& param);

  std::vector<ResearchListData*> researchLists;
  const Clock* clock = nullptr;
  // Fired after the saved entries have been restored.
  std::vector<std::function<void()>> researchDataLoadedDelegate;
  EventSubscriptions subscriptions;
  EventListener onLoadGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
