#pragma once
// The single owner of the mission rules: draws the day's three daily missions, advances every
// mission from the statistics events, keeps lifetime chains in step and pays the bonus for
// collecting all of a day's missions.
//
// A day is a local calendar date, and the day in force goes back by at most one day: when the
// clock shows the date before the latest draw (moved back by hand, or a time zone to the west),
// the latest draw's day stays today, so that date is not drawn again and nothing pays twice. A
// draw two or more days ahead of the clock gives way to the clock's date (a fresh set after a
// deliberate jump back is a smaller harm than no missions for years after a clock once wrong).

#include <vector>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Clock.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class CurrencyData;
class IntVariable;
class MissionData;
class MissionListData;
class SceneObject;

class MissionManager : public Component {
 public:
  struct Definition {
    SceneObject* newIconMenuPanel = nullptr;
    SceneObject* newIconHamburger = nullptr;
    MissionListData* dailyMissions = nullptr;
    MissionListData* lifetimeMissions = nullptr;
    BoolVariable* allDailyMissionRewardCollected = nullptr;
    CurrencyData* stars = nullptr;
    IntVariable* rewardForCompletingAllDailyMissions = nullptr;
    BoolVariable* doubleResources = nullptr;
    const Clock* clock = nullptr;
  };

  static constexpr int maxDailyMissionCount = 3;

  MissionManager() = default;
  explicit MissionManager(const Definition& definition);

  // Bus handlers.
  void OnStatChanged(const EventParam& param);
  void OnNewGameStarted(const EventParam& param);
  void OnFeatureManagerInitialized(const EventParam& param);
  void OnResetGame(const EventParam& param);
  void OnOfflineProgressLoaded(const EventParam& param);
  void OnFeatureUnlocked(const EventParam& param);
  void OnMissionStatusChanged(const EventParam& param);
  void OnDailyMissionRewardAwarded(const EventParam& param);
  void OnDailyMissionAdRewardAwarded(const EventParam& param);

  void InitializeMissions();
  // Pays the bonus for a finished day once; multiplier 2 after an advertisement.
  void ReceiveAllDailyMissionReward(int multiplier);
  // Midnight of the day in force: the clock's date, or the latest draw's when that is later.
  DateTime Today() const;
  // Today's daily missions, in list order.
  std::vector<MissionData*> TodaysDailyMissions() const;

  SceneObject* newIconMenuPanel = nullptr;
  SceneObject* newIconHamburger = nullptr;
  MissionListData* dailyMissions = nullptr;
  MissionListData* lifetimeMissions = nullptr;
  BoolVariable* allDailyMissionRewardCollected = nullptr;
  CurrencyData* stars = nullptr;
  IntVariable* rewardForCompletingAllDailyMissions = nullptr;
  BoolVariable* doubleResources = nullptr;
  const Clock* clock = nullptr;

  EventSubscriptions subscriptions;
  EventListener onStatChangedListener;
  EventListener onNewGameStartedListener;
  EventListener onFeatureManagerInitializedListener;
  EventListener onResetGameListener;
  EventListener onOfflineProgressLoadedListener;
  EventListener onFeatureUnlockedListener;
  EventListener onMissionStatusChangedListener;
  EventListener onDailyMissionRewardAwardedListener;
  EventListener onDailyMissionAdRewardAwardedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void DrawTodaysDailyMissions();
  void Progress(MissionData& mission, const EventParam& param, StatOperation operation);
  void CheckMarkers(const MissionData& mission, const DateTime& today);

  EventParam floatingMessage{EventValue{std::string()}};
  EventParam completedStat{std::vector<EventValue>{std::string(), std::int32_t{1}, StatOperation::Add}};
};

}  // namespace redoubt
