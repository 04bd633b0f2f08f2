#pragma once
// The single owner of upgrade levels across saves and prestiges: writes every upgrade's level
// into the save record (merged by name), restores saved levels (writing their values and
// raising their events), and puts the money-priced upgrades back to level 0 when the Redoubt
// has fallen.

#include <functional>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class UpgradeData;
class UpgradeListData;

class UpgradeManager : public Component {
 public:
  struct Definition {
    std::vector<UpgradeListData*> upgradeLists{};
  };

  UpgradeManager() = default;
  explicit UpgradeManager(const Definition& definition) : upgradeLists(definition.upgradeLists) {}

  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);
  void OnResetGame(const EventParam& param);

  // Every upgrade of every group of every list, in order.
  void ForEachUpgrade(const std::function<void(UpgradeData&)>& visit) const;

  std::vector<UpgradeListData*> upgradeLists;
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
  EventListener onResetGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
