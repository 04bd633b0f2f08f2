#pragma once
// The single owner of running research: starts research on OnResearchQueued (pays, queues the
// levels, notes the start on the wall clock), delivers the queued levels once their time has
// passed (checked every frame against the wall clock, not the game's time, so a paused game
// and a closed one keep researching), and keeps the tiers of the "Alien" list's groups.
//
// The wall clock is the player's to move. Elapsed time is measured between instants in UTC, so
// a change of time zone neither gains nor loses time. A clock set back never takes progress
// away: the start moves back with it, keeping what was already done. A clock set forward
// finishes research early, as waiting would.

#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class Clock;
class ResearchData;
class ResearchListData;
class ResearchLoadController;

class ResearchManager : public Component {
 public:
  static inline const std::string researchTierKeyword = "Alien";

  struct Definition {
    std::vector<ResearchListData*> researchLists{};
    ResearchLoadController* researchLoadController = nullptr;
    const Clock* clock = nullptr;
  };

  ResearchManager() = default;
  explicit ResearchManager(const Definition& definition)
      : researchLists(definition.researchLists),
        researchLoadController(definition.researchLoadController),
        clock(definition.clock) {}

  void OnResearchQueued(const EventParam& param);
  // Delivers every research whose time has passed.
  void CheckResearchCompletion();
  void RecalculateResearchTiers();

  std::vector<ResearchListData*> researchLists;
  ResearchLoadController* researchLoadController = nullptr;
  const Clock* clock = nullptr;
  EventSubscriptions subscriptions;
  EventListener onResearchQueuedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float dt) override;

 private:
  void StartResearch(ResearchData& item, int multiplier);
  void Finish(ResearchData& item);

  EventParam finishedParam{EventValue{static_cast<DataAsset*>(nullptr)}};
};

}  // namespace redoubt
