/*
 * Turns statistic events into mission progress, fills the day's free daily slots and pays the
 * bonus for a finished day. Game start, reset, loaded offline progress and the feature manager's
 * start all lead to one initialization, which refreshes statuses first and draws afterwards,
 * because the draw skips locked missions. A statistic event goes through the daily and then the
 * lifetime missions, and a completion raises a statistic event of its own, so the handler can be
 * entered again while it is still looping. The day in force is worked out from the clock and the
 * missions' own start dates, not stored here.
 */
#include "progression/missions/MissionManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionDates.h"
#include "progression/missions/MissionGroupData.h"
#include "progression/missions/MissionListData.h"
#include "progression/statistics/StatisticsData.h"

namespace redoubt {

namespace {

// Tries the three numeric kinds in turn, since a statistic's change is sent in its own kind of
// value. Anything else, or a missing element, gives no number.
std::optional<double> NumberAt(const EventParam& param, std::size_t index) {
  if (const auto* d = param.TryGet<double>(index)) return *d;
  if (const auto* f = param.TryGet<float>(index)) return static_cast<double>(*f);
  if (const auto* i = param.TryGet<std::int32_t>(index)) return static_cast<double>(*i);
  return std::nullopt;
}

// Locked, finished and collected missions take nothing more. This is also what makes a completion
// be announced once: the next change finds the mission Finished and stops here.
bool TakesProgress(const MissionData& mission) {
  return mission.missionStatus == MissionStatus::Unlocked || mission.missionStatus == MissionStatus::InProgress;
}

// Lets callers loop without a null check. The empty list is static because a reference to it is
// returned and must outlive the call.
const std::vector<MissionData*>& MissionsOf(const MissionListData* list) {
  static const std::vector<MissionData*> none;
  return list ? list->AllMissions() : none;
}

// Whether a mission of the list counts this statistic.
bool Counts(const MissionListData* list, const std::string& label) {
  for (const MissionData* mission : MissionsOf(list)) {
    if (mission->statisticsData && mission->statisticsData->label == label) return true;
  }
  return false;
}

}  // namespace

// Each of these pointers may stay null: the methods test them before use, and without a clock the
// system clock is read.
MissionManager::MissionManager(const Definition& definition)
    : newIconMenuPanel(definition.newIconMenuPanel),
      newIconHamburger(definition.newIconHamburger),
      dailyMissions(definition.dailyMissions),
      lifetimeMissions(definition.lifetimeMissions),
      allDailyMissionRewardCollected(definition.allDailyMissionRewardCollected),
      stars(definition.stars),
      rewardForCompletingAllDailyMissions(definition.rewardForCompletingAllDailyMissions),
      doubleResources(definition.doubleResources),
      clock(definition.clock) {}

// Only ties events to handlers and their listener members; listening itself is switched on and off
// with the component.
void MissionManager::OnCreated() {
  subscriptions.Listen<&MissionManager::OnStatChanged>(Event::OnStatChanged, onStatChangedListener, this);
  subscriptions.Listen<&MissionManager::OnNewGameStarted>(Event::OnNewGameStarted, onNewGameStartedListener, this);
  subscriptions.Listen<&MissionManager::OnFeatureManagerInitialized>(
      Event::OnFeatureManagerInitialized, onFeatureManagerInitializedListener, this);
  subscriptions.Listen<&MissionManager::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&MissionManager::OnOfflineProgressLoaded>(Event::OnOfflineProgressLoaded,
                                                                 onOfflineProgressLoadedListener, this);
  subscriptions.Listen<&MissionManager::OnFeatureUnlocked>(Event::OnFeatureUnlocked, onFeatureUnlockedListener,
                                                           this);
  subscriptions.Listen<&MissionManager::OnMissionStatusChanged>(Event::OnMissionStatusChanged,
                                                                onMissionStatusChangedListener, this);
  subscriptions.Listen<&MissionManager::OnDailyMissionRewardAwarded>(
      Event::OnDailyMissionRewardAwarded, onDailyMissionRewardAwardedListener, this);
  subscriptions.Listen<&MissionManager::OnDailyMissionAdRewardAwarded>(
      Event::OnDailyMissionAdRewardAwarded, onDailyMissionAdRewardAwardedListener, this);
}

void MissionManager::OnEnabled() { subscriptions.StartListening(); }

void MissionManager::OnDisabled() { subscriptions.StopListening(); }

DateTime MissionManager::Today() const {
  const DateTime now = clock ? clock->Now() : SystemClock::Shared().Now();
  // Reduced to midnight so that the result is a plain date whichever source it comes from.
  const DateTime clockToday = MissionMidnight(now);
  DateTime today = clockToday;
  for (const MissionData* mission : MissionsOf(dailyMissions)) {
    // Keeps the latest draw date found. With the clock on the 10th and a draw on the 11th, today
    // is the 11th; with a draw on the 12th, the check below (12 > 10 + 1) returns the 10th.
    if (mission->missionStart && MissionDay(*mission->missionStart) > MissionDay(today)) {
      today = MissionMidnight(*mission->missionStart);
    }
  }
  // A draw more than a day ahead of the clock comes from a clock that was once far ahead (or a
  // hand-edited save), not from a time zone; holding on to it would leave the player without
  // daily missions until that date, so the clock's date takes over.
  if (MissionDay(today) > MissionDay(clockToday) + 1) return clockToday;
  return today;
}

std::vector<MissionData*> MissionManager::TodaysDailyMissions() const {
  const DateTime today = Today();
  std::vector<MissionData*> todays;
  for (MissionData* mission : MissionsOf(dailyMissions)) {
    if (mission->IsTodaysDailyMission(today)) todays.push_back(mission);
  }
  return todays;
}

// Lights the two "new" icons for a finished mission whose reward is still waiting. It only ever
// switches them on, so calling it again for the same mission changes nothing. A daily mission left
// finished from another day is ignored.
void MissionManager::CheckMarkers(const MissionData& mission, const DateTime& today) {
  if (mission.missionStatus != MissionStatus::Finished) return;
  if (mission.missionType == MissionType::Daily && !mission.IsTodaysDailyMission(today)) return;
  if (newIconMenuPanel) newIconMenuPanel->SetActive(true);
  if (newIconHamburger) newIconHamburger->SetActive(true);
}

void MissionManager::Progress(MissionData& mission, const EventParam& param, StatOperation operation) {
  if (!TakesProgress(mission)) return;
  mission.ApplyProgress(param, operation);
  // ApplyProgress has to leave the status up to date, because the completion is recognized by it
  // right here.
  if (mission.missionStatus != MissionStatus::Finished) return;
  floatingMessage.Set(0, "Mission " + mission.label + " completed!");
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, floatingMessage);
  completedStat.Set(0, std::string(mission.missionType == MissionType::Daily ? "Daily Missions Completed"
                                                                              : "Lifetime Missions Completed"));
  // Re-enters OnStatChanged before this call returns, so a mission that counts completed missions
  // advances within the same event.
  EventManager::TriggerEvent(Event::OnStatChanged, completedStat);
}

void MissionManager::OnStatChanged(const EventParam& param) {
  const auto* label = param.TryGet<std::string>(0);
  const auto* operation = param.TryGet<StatOperation>(2);
  // An event without a label or an operation cannot be matched to a mission and is dropped.
  if (!label || label->empty() || !operation) return;
  // Most statistics (time played, every second) concern no mission.
  if (!Counts(dailyMissions, *label) && !Counts(lifetimeMissions, *label)) return;
  // The label is copied (on the stack when it is short, as every label is): a completion raises
  // this event again with the shared payload.
  char shortKey[96];
  std::string longKey;
  std::string_view key;
  // A label of up to 95 characters fits the buffer. No terminator is written, as the view carries
  // the length.
  if (label->size() < sizeof shortKey) {
    label->copy(shortKey, label->size());
    key = std::string_view(shortKey, label->size());
  } else {
    // The view points into longKey, which must therefore stay unchanged until both loops are done.
    longKey = *label;
    key = longKey;
  }
  // Copied for the same reason as the label: the pointer leads into the payload.
  const StatOperation op = *operation;
  const DateTime today = Today();
  for (MissionData* mission : MissionsOf(dailyMissions)) {
    if (mission->missionStatus == MissionStatus::Locked || !mission->TodaysDailyMission) continue;
    if (!mission->statisticsData || mission->statisticsData->label != key) continue;
    // Kills counted in bulk (time away) are not a day's play.
    if ((key == "Attackers Killed" || key == "Bosses Killed") && NumberAt(param, 1).value_or(0.0) > 1.0) continue;
    Progress(*mission, param, op);
    CheckMarkers(*mission, today);
  }
  // No test for locked missions is needed, since Progress turns them away.
  for (MissionData* mission : MissionsOf(lifetimeMissions)) {
    if (!mission->statisticsData || mission->statisticsData->label != key) continue;
    Progress(*mission, param, op);
    CheckMarkers(*mission, today);
  }
}

void MissionManager::OnNewGameStarted(const EventParam&) { InitializeMissions(); }

void MissionManager::OnFeatureManagerInitialized(const EventParam&) { InitializeMissions(); }

void MissionManager::OnResetGame(const EventParam&) { InitializeMissions(); }

void MissionManager::OnOfflineProgressLoaded(const EventParam&) { InitializeMissions(); }

// An unlocked feature can open missions that require it, so statuses are refreshed. Nothing is
// drawn here; a daily mission opened this way waits for the next initialization.
void MissionManager::OnFeatureUnlocked(const EventParam&) {
  const DateTime today = Today();
  for (MissionData* mission : MissionsOf(dailyMissions)) {
    mission->UpdateStatus();
    CheckMarkers(*mission, today);
  }
  for (MissionData* mission : MissionsOf(lifetimeMissions)) {
    mission->UpdateStatus();
    CheckMarkers(*mission, today);
  }
}

void MissionManager::OnMissionStatusChanged(const EventParam&) {}

void MissionManager::OnDailyMissionRewardAwarded(const EventParam&) { ReceiveAllDailyMissionReward(1); }

void MissionManager::OnDailyMissionAdRewardAwarded(const EventParam&) { ReceiveAllDailyMissionReward(2); }

// May run several times a day: the draw only fills slots that are still free, so missions already
// drawn stay.
void MissionManager::InitializeMissions() {
  const DateTime today = Today();
  for (MissionData* mission : MissionsOf(dailyMissions)) {
    mission->UpdateStatus();
    CheckMarkers(*mission, today);
  }
  DrawTodaysDailyMissions();
  if (!lifetimeMissions) return;
  for (const MissionGroupData* group : lifetimeMissions->missionGroups) {
    // The groups are walked directly because the chain step needs neighbours, so null groups and
    // missions are skipped here.
    if (!group) continue;
    for (MissionData* mission : group->missions) {
      if (!mission) continue;
      mission->UpdateStatus();
      CheckMarkers(*mission, today);
    }
    // A later mission of a chain starts from what its predecessor reached.
    for (std::size_t i = 1; i < group->missions.size(); ++i) {
      MissionData* previous = group->missions[i - 1];
      MissionData* mission = group->missions[i];
      // Going front to back carries the highest value down the chain: progress of 100, 40, 0
      // becomes 100, 100, 100. A mission already further along keeps its own value.
      if (previous && mission && mission->CurrentProgress < previous->CurrentProgress) {
        mission->CurrentProgress = previous->CurrentProgress;
      }
    }
  }
}

// Tops the day up to the maximum: with one mission already drawn today, two more are picked.
// Missions drawn today are left alone, and the remaining unlocked ones become candidates.
void MissionManager::DrawTodaysDailyMissions() {
  const DateTime today = Today();
  const std::vector<MissionData*> missions = MissionsOf(dailyMissions);
  int alreadyDrawn = 0;
  for (MissionData* mission : missions) {
    if (mission->missionStatus == MissionStatus::Locked) {
      mission->TodaysDailyMission = false;
    } else if (mission->IsTodaysDailyMission(today)) {
      ++alreadyDrawn;
    }
  }
  // No open mission drawn for today means a new day's set is about to start, so the bonus can be
  // earned again.
  if (alreadyDrawn == 0 && allDailyMissionRewardCollected) allDailyMissionRewardCollected->RuntimeValue = false;
  std::vector<MissionData*> candidates;
  for (MissionData* mission : missions) {
    if (mission->missionStatus == MissionStatus::Locked || mission->IsTodaysDailyMission(today)) continue;
    mission->TodaysDailyMission = false;
    candidates.push_back(mission);
  }
  if (alreadyDrawn > maxDailyMissionCount) {
    Log::Warning("There are more daily missions than allowed maximum.");
    return;
  }
  // The draw is seeded by the day of the month, so a day with the same candidates draws the
  // same missions again. It has a generator of its own: reseeding the game's shared one would
  // replace a run's seed with the day's and make the battle after each start the same.
  Random random(static_cast<std::uint32_t>(today.Local().day));
  for (int slot = alreadyDrawn; slot < maxDailyMissionCount && !candidates.empty(); ++slot) {
    // The index is used directly, so the upper bound has to be exclusive; the loop condition keeps
    // the range from being empty.
    const int index = random.Range(0, static_cast<int>(candidates.size()));
    MissionData* mission = candidates[static_cast<std::size_t>(index)];
    // Drawn on another day (earlier, or on a future date the clock once showed): a fresh start.
    // Drawn earlier today (then locked and unlocked again) it keeps its progress and its
    // collected reward.
    if (!mission->missionStart || MissionDay(*mission->missionStart) != MissionDay(today)) mission->ResetOnNewDay();
    // This stored date is what Today() later compares with the clock. It is set after the reset,
    // so the reset cannot undo it.
    mission->missionStart = today;
    mission->TodaysDailyMission = true;
    // Removed so that the next slot cannot pick the same mission.
    candidates.erase(candidates.begin() + index);
  }
}

void MissionManager::ReceiveAllDailyMissionReward(int multiplier) {
  if (!stars || !stars->value || !rewardForCompletingAllDailyMissions || !allDailyMissionRewardCollected) return;
  // The bonus is for a finished day, once: a second claim (the plain one after the
  // advertisement's, or a repeated event) pays nothing.
  if (allDailyMissionRewardCollected->RuntimeValue) return;
  const std::vector<MissionData*> todays = TodaysDailyMissions();
  // The empty case needs its own test, because any_of is false for an empty list and the bonus
  // would be paid. A mission that is finished but not collected still blocks it; one locked since
  // the draw does not.
  if (todays.empty() || std::any_of(todays.begin(), todays.end(), [](const MissionData* mission) {
        return mission->missionStatus != MissionStatus::RewardCollected &&
               mission->missionStatus != MissionStatus::Locked;
      })) {
    return;
  }
  // Widened to 64 bits before multiplying, so the product cannot overflow 32 bits. A reward of 10
  // after an advertisement gives 20, and 40 with doubled resources.
  std::int64_t amount = static_cast<std::int64_t>(multiplier) * rewardForCompletingAllDailyMissions->RuntimeValue;
  if (doubleResources && doubleResources->RuntimeValue) amount *= 2;
  stars->value->RuntimeValue += static_cast<double>(amount);
  // Set before the events go out, so a listener that claims again during them is refused.
  allDailyMissionRewardCollected->RuntimeValue = true;
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(stars)}));
  // The statistic takes a 32-bit count, so a larger amount is capped at that limit here, while the
  // currency has already received it in full.
  EventManager::TriggerEvent(
      Event::OnStatChanged,
      EventParam(std::vector<EventValue>{std::string("Stars Collected"),
                                         static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX)),
                                         StatOperation::Add}));
}

}  // namespace redoubt
