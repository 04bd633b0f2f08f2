/*
 * The tests drive the mission manager the way the game does, through events. A start event makes
 * it draw or keep the day's missions according to the fake clock, statistic events move progress,
 * a list entry collects single rewards into the stars, and claim events pay the bonus for the
 * whole day. All state lives in the fixture's assets, so a second start within a test finds what
 * the first one left. Tests that need a first day or a new process clear those assets by hand
 * before they start again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/missions/MissionData.h"
#include "core/DateTimeText.h"
#include "progression/missions/MissionDates.h"
#include "progression/missions/MissionGroupData.h"
#include "progression/missions/MissionListData.h"
#include "progression/missions/MissionListItemController.h"
#include "progression/missions/MissionManager.h"
#include "progression/missions/MissionSaveControllers.h"
#include "progression/statistics/StatisticsData.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// Takes the local wall-clock time and its offset from UTC in minutes, positive to the east.
// At(2026, 3, 10, 14, 120) is therefore the same instant as At(2026, 3, 10, 12).
DateTime At(int year, int month, int day, int hour, int offsetMinutes = 0) {
  return DateTime::FromLocal({year, month, day, hour, 0, 0, 0}, offsetMinutes);
}

// Packs a statistic event as its three values in the order label, amount, operation. The C++ type
// of the amount matters: kills are held in a double and waves in an integer, and an amount of the
// other kind is ignored.
EventParam Stat(const std::string& label, EventValue value, StatOperation operation = StatOperation::Add) {
  return EventParam(std::vector<EventValue>{label, std::move(value), operation});
}

// A pool of six daily missions on kills, a three-step lifetime chain on kills and one on waves,
// the stars, and the manager with its save and load controllers on a fake clock.
class MissionManagerTest : public ::testing::Test {
 protected:
  MissionManagerTest() {
    kills.stat = &killsValue;
    kills.label = "Attackers Killed";
    waves.stat = &wavesValue;
    waves.label = "Waves Completed";
    stars.value = &starsValue;
    // With three missions at 3 stars each, a full day is worth 9 + 10 = 19 stars.
    bonus.RuntimeValue = 10;
    // The targets run from 10 to 15, so the handful of kills the tests send leaves all of the
    // daily missions unfinished.
    for (int i = 0; i < 6; ++i) {
      MissionData& mission = Add("daily" + std::to_string(i), MissionType::Daily, kills, 10.0 + i);
      dailyGroup.missions.push_back(&mission);
    }
    // Links each step to the one before it; the first step keeps a null predecessor. The pointers
    // go into the group in the same order.
    MissionData* previous = nullptr;
    for (double target : {100.0, 1000.0, 10000.0}) {
      MissionData& mission = Add("chain" + std::to_string(static_cast<int>(target)), MissionType::Lifetime, kills, target);
      mission.previousMission = previous;
      chainGroup.missions.push_back(&mission);
      previous = &mission;
    }
    waveGroup.missions.push_back(&Add("waves", MissionType::Lifetime, waves, 50.0));
    daily.missionGroups = {&dailyGroup};
    lifetime.missionGroups = {&chainGroup, &waveGroup};

    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& object = scene.CreateObject("Mission Manager");
    marker = &scene.CreateObject("Marker");
    // Hidden at first, so that a test can see the manager switch it on when a mission is finished.
    marker->SetActive(false);
    // The load and save controllers share one definition, so both work on the same lists and the
    // same bonus flag.
    const MissionSaveController::Definition saving{{&daily, &lifetime}, &allCollected};
    object.AddComponent<MissionLoadController>(saving);
    object.AddComponent<MissionSaveController>(saving);
    // Designated initializers have to follow the order in which Definition declares its fields.
    manager = &object.AddComponent<MissionManager>(MissionManager::Definition{
        .newIconMenuPanel = marker,
        .dailyMissions = &daily,
        .lifetimeMissions = &lifetime,
        .allDailyMissionRewardCollected = &allCollected,
        .stars = &stars,
        .rewardForCompletingAllDailyMissions = &bonus,
        .doubleResources = &doubleResources,
        .clock = &clock});
    // A single entry serves for all missions: Collect points it at the one it needs. No widgets
    // are attached to it here.
    entryObject = &scene.CreateObject("Entry");
    entry = &entryObject->AddComponent<MissionListItemController>();
  }

  // Creates a mission that the fixture owns and returns a reference to it. The reference and the
  // pointers kept in the groups stay valid while the vector grows, because the vector holds
  // unique_ptrs and moves only those.
  MissionData& Add(const std::string& name, MissionType type, StatisticsData& statistic, double target) {
    auto& mission = *missions.emplace_back(std::make_unique<MissionData>(name));
    mission.label = name;
    mission.missionType = type;
    mission.statisticsData = &statistic;
    mission.targetValue = target;
    mission.rewardCurrency = &stars;
    mission.rewardAmount = 3.0;
    return mission;
  }

  // A new start of the game on the clock's day (what a load or a return to the app does).
  void Start() { EventManager::TriggerEvent(Event::OnOfflineProgressLoaded); }

  // Names come in the manager's order, so comparing two results checks the order as well as the
  // choice of missions.
  std::vector<std::string> Todays() const {
    std::vector<std::string> names;
    for (const MissionData* mission : manager->TodaysDailyMissions()) names.push_back(mission->Name());
    return names;
  }

  // Sends one event for each kill, never a single event with the total, because the daily missions
  // count kills one at a time and ignore a bulk amount.
  void Kill(int count) {
    for (int i = 0; i < count; ++i) EventManager::TriggerEvent(Event::OnStatChanged, Stat("Attackers Killed", 1.0));
  }

  // Finishes and collects every one of today's missions.
  void CollectToday() {
    for (MissionData* mission : manager->TodaysDailyMissions()) {
      // Sets progress directly, so no other mission moves with it. UpdateStatus has to follow
      // before the reward is collected, since an unfinished mission pays nothing.
      mission->CurrentProgress = mission->targetValue;
      mission->UpdateStatus();
      Collect(*mission);
    }
  }

  // Goes through the list entry, the way a player collects. Calling it again for a mission already
  // collected adds no stars.
  void Collect(MissionData& mission) {
    entry->SetData(&mission);
    entry->CollectReward();
  }

  double Stars() const { return starsValue.RuntimeValue; }

  Scene scene;
  FakeClock clock{At(2026, 3, 10, 12)};
  DoubleVariable killsValue{"Attackers Killed"};
  IntVariable wavesValue{"Waves Completed"};
  StatisticsData kills{"Attackers Killed Statistic"};
  StatisticsData waves{"Waves Completed Statistic"};
  DoubleVariable starsValue{"starsAmount"};
  CurrencyData stars{"Stars"};
  BoolVariable allCollected{"allDailyMissionRewardCollected"};
  BoolVariable doubleResources{"doubleResources"};
  IntVariable bonus{"rewardForCompletingAllDailyMissions"};
  // Owns the missions; the groups, and through them the lists, hold plain pointers into it.
  std::vector<std::unique_ptr<MissionData>> missions;
  MissionGroupData dailyGroup{"dailyGroup"};
  MissionGroupData chainGroup{"chainGroup"};
  MissionGroupData waveGroup{"waveGroup"};
  MissionListData daily{"dailyMissions"};
  MissionListData lifetime{"lifetimeMissions"};
  SceneObject* marker = nullptr;
  MissionManager* manager = nullptr;
  SceneObject* entryObject = nullptr;
  MissionListItemController* entry = nullptr;
};

// The name has to be one the fixture added, as the result of the search is dereferenced without a
// check. The first star gives the unique_ptr, the second the mission.
MissionData& Find(std::vector<std::unique_ptr<MissionData>>& missions, const std::string& name) {
  return **std::find_if(missions.begin(), missions.end(), [&](const auto& m) { return m->Name() == name; });
}

// Runs fourteen days in a row, 10 to 23 March, and looks at missions that were drawn on two days
// running.
TEST_F(MissionManagerTest, EachDayDrawsThreeDifferentMissionsAndAMissionDrawnAgainStartsFromZero) {
  Start();
  std::set<std::string> seenAgain;
  std::vector<std::string> yesterday;
  // The first pass is still 10 March, so it finds the set drawn by the start above, and yesterday
  // is empty.
  for (int day = 10; day < 24; ++day) {
    clock.Set(At(2026, 3, day, 9));
    Start();
    const std::vector<std::string> today = Todays();
    ASSERT_EQ(today.size(), 3u) << "day " << day;
    EXPECT_EQ(std::set<std::string>(today.begin(), today.end()).size(), 3u) << "day " << day;
    for (const std::string& name : today) {
      MissionData& mission = Find(missions, name);
      const bool drawnYesterday = std::find(yesterday.begin(), yesterday.end(), name) != yesterday.end();
      if (drawnYesterday) {
        seenAgain.insert(name);
        // The mission ended the day before with 5 kills, so 0 here means that the new draw cleared
        // it.
        EXPECT_EQ(mission.CurrentProgress, 0.0) << name << " on day " << day;
        EXPECT_FALSE(mission.rewardCollected) << name << " on day " << day;
      }
    }
    Kill(5);  // some progress on each day's missions
    // Exactly 5 also shows that missions not drawn the day before began at zero.
    for (const std::string& name : today) EXPECT_EQ(Find(missions, name).CurrentProgress, 5.0);
    yesterday = today;
  }
  // Guards against a test that checks nothing, since the checks above run only for a repeat. If
  // draws were uniform, a day would avoid all three of yesterday's missions with a chance of 1 in
  // 20, and thirteen such days in a row would practically never happen.
  EXPECT_FALSE(seenAgain.empty()) << "with six in the pool, some mission must come back the next day";
}

TEST_F(MissionManagerTest, StartingTwiceOnOneDayKeepsTheSetAndItsProgress) {
  Start();
  const std::vector<std::string> first = Todays();
  Kill(4);
  // Eleven hours later but still the same date, so the start must not draw again.
  clock.Set(At(2026, 3, 10, 23));
  Start();
  EXPECT_EQ(Todays(), first);
  for (const std::string& name : first) EXPECT_EQ(Find(missions, name).CurrentProgress, 4.0);
}

// The clock is an input the player controls: neither moving it back nor a time-zone change
// between starts may give a second set for a day that already had one.
TEST_F(MissionManagerTest, TheClockMovedBackOrATimeZoneChangeDrawsNoSecondSet) {
  struct Case {
    const char* what;
    DateTime later;
  };
  // Apart from the first, these are all the same instant as the first start, 12:00 UTC on 10
  // March, seen from other zones. The last one is 22:00 on 9 March at 14 hours west.
  const Case cases[] = {
      {"a day back", At(2026, 3, 9, 12)},
      {"same date, two hours east", At(2026, 3, 10, 14, 120)},
      {"same date, ten hours west", At(2026, 3, 10, 2, -600)},
      {"west across midnight to the day before", At(2026, 3, 9, 22, -14 * 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the missions back to never drawn. Otherwise the set drawn for 11 March at the end of
    // the case before would still be in force, one day ahead of the clock, and would be kept.
    for (auto& mission : missions) {
      mission->CurrentProgress = 0.0;
      mission->rewardCollected = false;
      mission->TodaysDailyMission = false;
      mission->missionStart.reset();
    }
    allCollected.RuntimeValue = false;
    starsValue.RuntimeValue = 0.0;
    clock.Set(At(2026, 3, 10, 12));
    Start();
    const std::vector<std::string> first = Todays();
    CollectToday();
    EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
    const double paid = Stars();
    EXPECT_EQ(paid, 3 * 3.0 + 10.0);

    clock.Set(c.later);
    Start();
    // The same set in the same order, with the bonus still marked as collected.
    EXPECT_EQ(Todays(), first);
    EXPECT_TRUE(allCollected.RuntimeValue);
    // Tries to earn everything again; with rewards and bonus already taken, the stars must stay at
    // 19.
    CollectToday();
    EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
    EXPECT_EQ(Stars(), paid) << "nothing pays twice";

    clock.Set(At(2026, 3, 11, 8));  // the next day, back home
    Start();
    EXPECT_EQ(Todays().size(), 3u);
    // The new day re-arms the bonus along with drawing new missions.
    EXPECT_FALSE(allCollected.RuntimeValue);
  }
}

// A day in force more than one day ahead of the clock is a clock that was once wrong (a phone
// with a flat clock battery) or a hand-edited save, never a time zone: the clock's date takes
// over with a fresh set and a re-armed bonus. One day ahead is a zone to the west and is kept.
TEST_F(MissionManagerTest, ADrawMoreThanADayAheadOfTheClockGivesWayToTheClocksDate) {
  struct Case {
    const char* what;
    DateTime first;  // when the set being replaced was drawn
    DateTime later;  // the clock at the next start
    bool freshSet;
  };
  // The last two cases show that dates are compared and not hours: 23:00 on 8 March is 37 hours
  // before the first draw and gives a fresh set, while 00:00 on 9 March is 36 hours before it and
  // keeps the old one.
  const Case cases[] = {
      {"clock once far ahead, then right again", At(2099, 1, 1, 12), At(2026, 3, 10, 12), true},
      {"saved in year 9999", At(9999, 12, 31, 12), At(2026, 3, 10, 12), true},
      {"a year back", At(2026, 3, 10, 12), At(2025, 3, 10, 12), true},
      {"two days back", At(2026, 3, 10, 12), At(2026, 3, 8, 23), true},
      {"one day back", At(2026, 3, 10, 12), At(2026, 3, 9, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the set left by the case before would decide what the first start does.
    for (auto& mission : missions) {
      mission->CurrentProgress = 0.0;
      mission->rewardCollected = false;
      mission->TodaysDailyMission = false;
      mission->missionStart.reset();
    }
    allCollected.RuntimeValue = false;
    starsValue.RuntimeValue = 0.0;
    clock.Set(c.first);
    Start();
    CollectToday();
    EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
    ASSERT_EQ(Stars(), 3 * 3.0 + 10.0);

    clock.Set(c.later);
    Start();
    const std::vector<MissionData*> todays = manager->TodaysDailyMissions();
    ASSERT_EQ(todays.size(), 3u);
    // The day the set in force must carry: the clock's new date if it was replaced, the day of the
    // first draw if it was kept.
    const long long expectedDay = MissionDay(c.freshSet ? c.later : c.first);
    for (const MissionData* mission : todays) {
      EXPECT_EQ(MissionDay(*mission->missionStart), expectedDay) << mission->Name();
      // A kept set still has its rewards collected, and a fresh one has none.
      EXPECT_EQ(mission->rewardCollected, !c.freshSet) << mission->Name();
    }
    EXPECT_EQ(allCollected.RuntimeValue, !c.freshSet);
    CollectToday();
    EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
    // A fresh set pays a whole day again, 19 + 19 = 38, and a kept one leaves the stars at 19.
    EXPECT_EQ(Stars(), c.freshSet ? 2 * (3 * 3.0 + 10.0) : 3 * 3.0 + 10.0);
  }
}

TEST_F(MissionManagerTest, RewardsAreCollectedOnceAndTheDayBonusOnceWithItsMultipliers) {
  struct Case {
    const char* what;
    Event claim;
    bool doubled;
    double bonusStars;
  };
  // From a bonus of 10, the advertisement and double resources each multiply by 2, so both
  // together give 40.
  const Case cases[] = {{"claim", Event::OnDailyMissionRewardAwarded, false, 10.0},
                        {"advertisement", Event::OnDailyMissionAdRewardAwarded, false, 20.0},
                        {"claim with double resources", Event::OnDailyMissionRewardAwarded, true, 20.0},
                        {"advertisement with double resources", Event::OnDailyMissionAdRewardAwarded, true, 40.0}};
  int day = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case moves to the next day, which brings a new set and re-arms the bonus, so nothing
    // has to be cleared by hand.
    clock.Set(At(2026, 3, day++, 12));
    Start();
    doubleResources.RuntimeValue = c.doubled;
    // Stars add up over the cases, so the checks below are relative to this amount.
    const double before = Stars();
    std::vector<MissionData*> todays = manager->TodaysDailyMissions();
    ASSERT_EQ(todays.size(), 3u);
    // A claim that comes too early must pay nothing and must not use up the bonus, which is still
    // paid further down.
    EventManager::TriggerEvent(c.claim);
    EXPECT_EQ(Stars(), before) << "no bonus before the day's missions are collected";
    MissionData& first = *todays.front();
    Collect(first);
    EXPECT_EQ(Stars(), before) << "an unfinished mission pays nothing";
    first.CurrentProgress = first.targetValue;
    first.UpdateStatus();
    Collect(first);
    // The second call is the check: the reward was taken by the first and must not be paid again.
    Collect(first);
    EXPECT_EQ(Stars(), before + 3.0) << "single rewards are not doubled and paid once";
    // Goes over the first mission too, which is already collected, so only the other two pay: 3 +
    // 6 = 9.
    CollectToday();
    EXPECT_EQ(Stars(), before + 9.0);
    EventManager::TriggerEvent(c.claim);
    // After the day's claim, neither kind of claim may pay again, whichever was used first.
    EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
    EventManager::TriggerEvent(Event::OnDailyMissionAdRewardAwarded);
    EXPECT_EQ(Stars(), before + 9.0 + c.bonusStars);
    EXPECT_TRUE(allCollected.RuntimeValue);
  }
}

TEST_F(MissionManagerTest, AChainListsInOrderAndALaterStepStartsFromWhatItsPredecessorReached) {
  Start();
  MissionData& first = Find(missions, "chain100");
  MissionData& second = Find(missions, "chain1000");
  MissionData& third = Find(missions, "chain10000");
  // One event of 150 passes the first target of 100, while the second step counts the same kills
  // towards its own 1000.
  EventManager::TriggerEvent(Event::OnStatChanged, Stat("Attackers Killed", 150.0));
  EXPECT_EQ(first.CurrentProgress, 100.0) << "clamped to the target";
  EXPECT_EQ(first.missionStatus, MissionStatus::Finished);
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_EQ(second.CurrentProgress, 150.0);
  Collect(first);
  EXPECT_EQ(first.missionStatus, MissionStatus::RewardCollected);
  Start();
  // The start must not take away what the later steps have, and each must be at least as far as
  // the one before.
  EXPECT_GE(second.CurrentProgress, 100.0);
  EXPECT_GE(third.CurrentProgress, second.CurrentProgress);
  // Bulk kills (time away) advance lifetime missions but not the day's.
  const std::vector<MissionData*> todays = manager->TodaysDailyMissions();
  const double dailyBefore = todays.front()->CurrentProgress;
  EventManager::TriggerEvent(Event::OnStatChanged, Stat("Attackers Killed", 50.0));
  EXPECT_EQ(todays.front()->CurrentProgress, dailyBefore);
  // The second step goes on from its 150, so nothing was lost in the start between the two events.
  EXPECT_EQ(second.CurrentProgress, 200.0);
}

TEST_F(MissionManagerTest, ASetStatisticReplacesProgressAndAValueOfAnotherKindIsIgnored) {
  Start();
  MissionData& waveMission = Find(missions, "waves");
  // The amount is an explicit 32-bit integer because the waves statistic is held in an
  // IntVariable.
  EventManager::TriggerEvent(Event::OnStatChanged, Stat("Waves Completed", std::int32_t{30}, StatOperation::Set));
  EXPECT_EQ(waveMission.CurrentProgress, 30.0);
  // Had this been accepted and added, the progress would now be 35.
  EventManager::TriggerEvent(Event::OnStatChanged, Stat("Waves Completed", 5.0));  // a double: not this kind
  EXPECT_EQ(waveMission.CurrentProgress, 30.0);
  EventManager::TriggerEvent(Event::OnStatChanged, Stat("Waves Completed", std::int32_t{80}, StatOperation::Set));
  // 80 is past the target of 50, so progress stops at 50 and the mission counts as finished.
  EXPECT_EQ(waveMission.CurrentProgress, 50.0);
  EXPECT_EQ(waveMission.missionStatus, MissionStatus::Finished);
}

TEST_F(MissionManagerTest, ALockedMissionIsNotDrawnAndACollectedOneStaysCollectedWhenItsFeatureLocks) {
  FeatureUnlockData feature{"feature"};
  // All missions, daily and lifetime, now depend on one feature, which begins locked, so the first
  // start has nothing to draw from.
  for (auto& mission : missions) mission->requiredFeature = &feature;
  Start();
  EXPECT_TRUE(Todays().empty());
  feature.Unlock();
  // Still the same day, yet a set is drawn: an earlier start that found no mission doesn't use the
  // day up.
  Start();
  ASSERT_EQ(Todays().size(), 3u);
  MissionData& chain = Find(missions, "chain100");
  chain.CurrentProgress = 100.0;
  chain.UpdateStatus();
  Collect(chain);
  // Locking again after the reward was taken separates the two outcomes below: the collected step
  // keeps its status, and the next step, not collected, becomes locked.
  feature.Lock();
  Start();
  EXPECT_EQ(chain.missionStatus, MissionStatus::RewardCollected);
  EXPECT_EQ(Find(missions, "chain1000").missionStatus, MissionStatus::Locked);
}

TEST_F(MissionManagerTest, ASaveAndLoadKeepsTheDaysSetItsProgressAndCollectedRewards) {
  Start();
  const std::vector<std::string> first = Todays();
  Kill(3);
  MissionData& collected = Find(missions, first.front());
  collected.CurrentProgress = collected.targetValue;
  collected.UpdateStatus();
  Collect(collected);
  SaveData record;
  // The event carries a pointer to the record, which the save controller fills, so the record has
  // to outlive the call.
  EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&record)}));
  ASSERT_TRUE(record.missions);
  // All ten missions are saved, six daily, three in the chain and one for waves, and not just
  // those of the day.
  EXPECT_EQ(record.missions->size(), missions.size());

  // Clears what the load is expected to bring back, so that the values checked below can't be left
  // over from before the save.
  for (auto& mission : missions) {
    mission->CurrentProgress = 0.0;
    mission->rewardCollected = false;
    mission->TodaysDailyMission = false;
    mission->missionStart.reset();
  }
  // One damaged date: that mission is taken as never drawn, the others load.
  auto& damaged = *std::find_if(record.missions->begin(), record.missions->end(),
                                [](const MissionSaveData& entry) { return entry.name == "chain100"; });
  damaged.missionStart = "not a date";
  // The saved progress was 3, so finding 42 later shows that the value came from this record
  // although its date could not be read.
  damaged.currentProgress = 42.0;
  {
    // The inner block ends the log capture right after the load.
    LogCapture quiet;
    EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&record)}));
  }
  // Still the day of the save, so the start has to keep the loaded set.
  clock.Set(At(2026, 3, 10, 20));
  Start();
  EXPECT_EQ(Todays(), first);
  EXPECT_EQ(collected.missionStatus, MissionStatus::RewardCollected);
  for (const std::string& name : first) {
    // The collected mission is left out because its progress was set to its target, not to 3.
    if (name != collected.Name()) {
      EXPECT_EQ(Find(missions, name).CurrentProgress, 3.0);
    }
  }
  EXPECT_EQ(Find(missions, "chain100").CurrentProgress, 42.0);
}

// The save keeps which missions are today's: a restart later the same day finds the day's set
// drawn and its bonus collected, so the bonus is not paid a second time.
TEST_F(MissionManagerTest, ASameDayRestartFromTheSaveDoesNotPayTheDayBonusAgain) {
  Start();
  const std::vector<std::string> first = Todays();
  CollectToday();
  EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
  const double paid = 3 * 3.0 + 10.0;
  ASSERT_EQ(Stars(), paid);
  SaveData record;
  EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&record)}));
  ASSERT_TRUE(record.missions);
  int markedToday = 0;
  // Counts the marks in the record itself, before a load can hide a missing one.
  for (const MissionSaveData& saved : *record.missions) markedToday += saved.todaysDailyMission ? 1 : 0;
  EXPECT_EQ(markedToday, 3);

  // The next process knows only the file.
  for (auto& mission : missions) {
    // The stars are left as they are, so the last check can compare directly with the amount paid
    // before the restart.
    mission->CurrentProgress = 0.0;
    mission->rewardCollected = false;
    mission->TodaysDailyMission = false;
    mission->missionStart.reset();
  }
  // Cleared so that a true flag further down has to come from the load or from the start after it.
  allCollected.RuntimeValue = false;
  EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&record)}));
  clock.Set(At(2026, 3, 10, 21));
  Start();
  EXPECT_EQ(Todays(), first);
  EXPECT_TRUE(allCollected.RuntimeValue);
  CollectToday();
  EventManager::TriggerEvent(Event::OnDailyMissionRewardAwarded);
  EXPECT_EQ(Stars(), paid);
}

// Kills counted one at a time are the day's play; a bulk count (the kills of the time away)
// advances only the lifetime missions.
TEST_F(MissionManagerTest, BulkKillsAdvanceLifetimeMissionsButNotTheDays) {
  Start();
  Kill(2);
  // The targets of the day go up to 15, so if this amount counted for them, all three would be
  // finished.
  EventManager::TriggerEvent(Event::OnStatChanged, Stat("Attackers Killed", 50.0));
  for (const MissionData* mission : manager->TodaysDailyMissions()) {
    EXPECT_EQ(mission->CurrentProgress, 2.0) << mission->Name();
    EXPECT_NE(mission->missionStatus, MissionStatus::Finished) << mission->Name();
  }
  // 2 single kills and 50 in bulk; both steps of the chain count them, though the first isn't
  // finished.
  EXPECT_EQ(Find(missions, "chain100").CurrentProgress, 52.0);
  EXPECT_EQ(Find(missions, "chain1000").CurrentProgress, 52.0);
}

// Every event that starts a game afresh (a reset among them) sets the missions up for the day
// it finds: a set is drawn for a day that has none.
TEST_F(MissionManagerTest, EveryFreshStartDrawsTheSetOfTheDayItFinds) {
  struct Case {
    const char* what;
    Event event;
  };
  int day = 10;
  for (const Case& c : {Case{"a new game", Event::OnNewGameStarted}, Case{"a reset", Event::OnResetGame},
                        Case{"the features known", Event::OnFeatureManagerInitialized},
                        Case{"a load after time away", Event::OnOfflineProgressLoaded}}) {
    SCOPED_TRACE(c.what);
    // The day goes up before each event, so the set left by the case before is a day old and the
    // event has to draw a new one.
    clock.Set(At(2026, 3, ++day, 9));
    EventManager::TriggerEvent(c.event);
    const std::vector<MissionData*> todays = manager->TodaysDailyMissions();
    ASSERT_EQ(todays.size(), 3u);
    for (const MissionData* mission : todays) {
      ASSERT_TRUE(mission->missionStart);
      // Checks the local day of the draw, which shows that the set is new and not carried over.
      EXPECT_EQ(mission->missionStart->Local().day, day) << mission->Name();
    }
  }
}

// A later step of a chain never shows less than the step before it reached: a step that was
// behind (say, a save from before the chain grew) catches up on the next start; one ahead stays.
TEST_F(MissionManagerTest, AStartLetsEachChainStepCatchUpWithTheOneBefore) {
  MissionData& first = Find(missions, "chain100");
  MissionData& second = Find(missions, "chain1000");
  MissionData& third = Find(missions, "chain10000");
  struct Case {
    double first, second, third;
    double secondAfter, thirdAfter;
  };
  // Steps have to be brought up from first to last. In the first case the second rises from 40 to
  // 100, and the third then takes that 100 and not the old 40. The third case shows that a
  // predecessor doesn't have to be finished to pass its progress on.
  for (const Case& c : {Case{100.0, 40.0, 0.0, 100.0, 100.0}, Case{100.0, 40.0, 700.0, 100.0, 700.0},
                        Case{60.0, 0.0, 0.0, 60.0, 60.0}, Case{100.0, 300.0, 200.0, 300.0, 300.0}}) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + " " + std::to_string(c.third));
    first.CurrentProgress = c.first;
    second.CurrentProgress = c.second;
    third.CurrentProgress = c.third;
    Start();
    // The first step has no predecessor, so the start leaves it alone.
    EXPECT_EQ(first.CurrentProgress, c.first);
    EXPECT_EQ(second.CurrentProgress, c.secondAfter);
    EXPECT_EQ(third.CurrentProgress, c.thirdAfter);
  }
}

TEST(MissionDates, SaveFormRoundTripsAndRefusesWhatIsNoDate) {
  // An offset of -330 minutes checks a negative half-hour zone, and midnight checks that zeros are
  // padded.
  const DateTime date = At(2026, 12, 31, 0, -330);
  EXPECT_EQ(FormatDateTimeText(date), "31/12/2026 00:00:00-05:30");
  EXPECT_EQ(ParseDateTimeText(FormatDateTimeText(date)), date);
  // In order: no text, a day that February doesn't have, an hour past 23, the wrong separators and
  // letters for the day.
  for (const char* bad : {"", "31/02/2026 00:00:00+00:00", "31/12/2026 24:00:00+00:00", "31-12-2026 00:00:00+00:00",
                          "xx/12/2026 00:00:00+00:00"}) {
    EXPECT_FALSE(ParseDateTimeText(bad)) << bad;
  }
  // The day is taken from the local date. In UTC these two are 23:00 on 9 March and 09:00 on 11
  // March, yet both count as 10 March.
  EXPECT_EQ(MissionDay(At(2026, 3, 10, 1, 120)), MissionDay(At(2026, 3, 10, 23, -600)));
}

}  // namespace
}  // namespace redoubt
