#pragma once
// Writes every research item's level and running research into the save record on OnSaveGame,
// merged by name.

#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class Clock;
class EventParam;
class ResearchListData;

class ResearchSaveController : public Component {
 public:
  static inline const std::string dateTimeFormat = "dd/MM/yyyy HH:mm:sszzz";

  struct Definition {
    std::vector<ResearchListData*> researchLists{};
    // Gives the local offset written with the start of research that never ran.
    const Clock* clock = nullptr;
  };

  ResearchSaveController() = default;
  explicit ResearchSaveController(const Definition& definition)
      : researchLists(definition.researchLists), clock(definition.clock) {}

  void OnSaveGame(const EventParam& param);

  std::vector<ResearchListData*> researchLists;
  const Clock* clock = nullptr;
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
