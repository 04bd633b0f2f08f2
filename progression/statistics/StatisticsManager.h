#pragma once
// Applies every statistic change raised on the bus to the statistic's counter, writes all
// counters into the save record (the section is rebuilt on every save) and restores them on
// load. A counter listed in several groups is changed and saved once per group.
//
// The amount is accepted boxed as int, float or double and converted to the kind of the
// counter (floating point to int truncates toward zero), so senders that box one statistic
// differently (the stars collected) all count.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class StatisticsGroupListData;

class StatisticsManager : public Component {
 public:
  struct Definition {
    const StatisticsGroupListData* statisticsGroupsList = nullptr;  // none: nothing is counted
  };

  StatisticsManager() = default;
  explicit StatisticsManager(const Definition& definition) : statisticsGroupsList(definition.statisticsGroupsList) {}

  // Bus handlers: [key, amount, StatOperation] and [SaveData].
  void OnStatChanged(const EventParam& param);
  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);

  const StatisticsGroupListData* statisticsGroupsList = nullptr;
  EventSubscriptions subscriptions;
  EventListener onStatChangedListener;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
