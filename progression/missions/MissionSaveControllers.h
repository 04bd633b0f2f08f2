#pragma once
// The missions' part of the save file: every mission's progress, day of drawing, collected
// reward and today's flag by asset name, and the all-daily flag in the root record.

#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class EventParam;
class MissionListData;

class MissionSaveController : public Component {
 public:
  struct Definition {
    std::vector<MissionListData*> missionListData{};
    BoolVariable* allDailyMissionRewardCollected = nullptr;
  };

  static inline const std::string dateTimeFormat = "dd/MM/yyyy HH:mm:sszzz";

  MissionSaveController() = default;
  explicit MissionSaveController(const Definition& definition)
      : missionListData(definition.missionListData),
        allDailyMissionRewardCollected(definition.allDailyMissionRewardCollected) {}

  void OnSaveGame(const EventParam& param);

  std::vector<MissionListData*> missionListData;
  BoolVariable* allDailyMissionRewardCollected = nullptr;
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

class MissionLoadController : public Component {
 public:
  using Definition = MissionSaveController::Definition;

  MissionLoadController() = default;
  explicit MissionLoadController(const Definition& definition)
      : missionListData(definition.missionListData),
        allDailyMissionRewardCollected(definition.allDailyMissionRewardCollected) {}

  // A day of drawing that cannot be read back is taken as never drawn: the mission keeps its
  // progress and collected reward but is not today's.
  void OnLoadGame(const EventParam& param);

  std::vector<MissionListData*> missionListData;
  BoolVariable* allDailyMissionRewardCollected = nullptr;
  EventSubscriptions subscriptions;
  EventListener onLoadGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
