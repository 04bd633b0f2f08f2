/*
 * Turns the time since the game was last played into kills, cleared waves, money, experience and
 * research materials, and holds them until the player collects. OnOfflineProgressLoaded starts an
 * estimate, at once or after the wave's size is known; CalculateEstimate fills the reward fields
 * and Announce sends them out. GiveRewards later pays those fields into the game's variables. The
 * rewardCollected flag ties this together: while it is false a new absence adds to the old one,
 * saving writes the reward out, and loading brings it back.
 */
#include "session/offline/OfflineProgressController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/NumberFormatter.h"
#include "core/interfaces/IWindows.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "progression/currency/CurrencyData.h"
#include "progression/shop/PurchaseData.h"
#include "records/SaveData.h"

namespace redoubt {

namespace {

// Truncates toward zero, held inside the int range; not a number counts as nothing. Counts of
// kills and materials come from divisions by authored values, which can be anything.
int TruncateToInt(double value) {
  // This test has to come first: both comparisons below are false for NaN, which would then reach
  // the cast, where the result is undefined.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

void RaiseStat(const char* key, double value) {
  EventManager::TriggerEvent(Event::OnStatChanged,
                             EventParam(std::vector<EventValue>{std::string(key), value, StatOperation::Add}));
}

// The payload carries the currency as a DataAsset pointer, not as a CurrencyData pointer. Callers
// raise this after changing the value, so a listener reading the currency finds the new amount.
void RaiseCurrencyChanged(CurrencyData* currency) {
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue(static_cast<DataAsset*>(currency))));
}

void RaiseMessage(std::string text) {
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(std::move(text))));
}

}  // namespace

// Any pointer may be null, and the methods check before use. Only the clock gets a replacement,
// the shared system clock, because CalculateEstimate reads it without a check.
OfflineProgressController::OfflineProgressController(const Definition& definition)
    : money(definition.money),
      redoubtExperience(definition.redoubtExperience),
      currentWave(definition.currentWave),
      enrageWave(definition.enrageWave),
      maxWave(definition.maxWave),
      researchResourceOfflinePickup(definition.researchResourceOfflinePickup),
      spawnableAttackers(definition.spawnableAttackers),
      harvesterPurchaseData(definition.harvesterPurchaseData),
      doubleResources(definition.doubleResources),
      maxOfflineTime(definition.maxOfflineTime),
      attackerSpawnRate(definition.attackerSpawnRate),
      offlineProgressPanel(definition.offlineProgressPanel),
      windows(definition.windows),
      clock(definition.clock ? definition.clock : &SystemClock::Shared()) {}

// Only ties each event to its handler. The listening itself starts in OnEnabled and stops in
// OnDisabled, so a disabled controller hears no loads, saves or resets.
void OfflineProgressController::OnCreated() {
  subscriptions.Listen<&OfflineProgressController::OnOfflineProgressLoaded>(Event::OnOfflineProgressLoaded,
                                                                            onOfflineProgressLoadedListener, this);
  subscriptions.Listen<&OfflineProgressController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&OfflineProgressController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&OfflineProgressController::OnOfflineAdRewardAwarded>(Event::OnOfflineAdRewardAwarded,
                                                                             onOfflineAdRewardAwardedListener, this);
  subscriptions.Listen<&OfflineProgressController::OnNewWaveStarted>(Event::OnNewWaveStarted,
                                                                     onNewWaveStartedListener, this);
  subscriptions.Listen<&OfflineProgressController::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&OfflineProgressController::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void OfflineProgressController::OnEnabled() { subscriptions.StartListening(); }

void OfflineProgressController::OnDisabled() { subscriptions.StopListening(); }

// The variable holds hours: 2 gives 7200 seconds. A missing variable gives 0, which caps the
// rewarded time to nothing.
double OfflineProgressController::GetMaxOfflineTimeInSeconds() const {
  return maxOfflineTime ? maxOfflineTime->RuntimeValue * 60.0 * 60.0 : 0.0;
}

// Folds the current wave into the cycle of maxWave waves that the kinds' wave ranges are compared
// with. With maxWave 100, wave 250 becomes 50, and wave 200 leaves a remainder of 0 and so becomes
// 100, the cycle's last wave. With maxWave 0 the wave is returned as it is.
int OfflineProgressController::GetAdjustedWave() const {
  int wave = currentWave ? currentWave->RuntimeValue : 0;
  const int cycle = maxWave ? maxWave->RuntimeValue : 0;
  // Any remainder by -1 is 0, but computing it for the smallest int would overflow, so the result
  // is set directly.
  if (cycle == -1) {
    wave = 0;
  } else if (cycle != 0) {
    wave %= cycle;
  }
  return wave != 0 ? wave : cycle;
}

float OfflineProgressController::SpawnRate() const { return attackerSpawnRate ? attackerSpawnRate->RuntimeValue : 0.0f; }

// Grows in a straight line with the spawn rate: 0 gives 0.5, 1.5 gives 0.75 and 3 gives 1. Money,
// experience and materials are all scaled by it. There is no upper limit, so a rate above 3 gives
// more than 1.
float OfflineProgressController::GetOfflinePickupEfficiency() const { return SpawnRate() / 3.0f * 0.5f + 0.5f; }

// Both ends count: a kind with waves 10 to 20 is drawn at 10 and at 20.
bool OfflineProgressController::InRange(const OfflineAttackerKind& kind, int adjustedWave) const {
  return kind.minWave <= adjustedWave && adjustedWave <= kind.maxWave;
}

int OfflineProgressController::CompletedCycles() const {
  const int wave = currentWave ? currentWave->RuntimeValue : 0;
  const int cycle = maxWave ? maxWave->RuntimeValue : 0;
  // Without a cycle (a length of 0 or less) the table never repeats and nothing is multiplied.
  if (cycle <= 0) return 0;
  // The cycle must be exceeded, not just reached: with maxWave 100, wave 100 still counts as 0
  // completed cycles, wave 101 as 1 and wave 250 as 2.
  if (!(static_cast<float>(wave) / static_cast<float>(cycle) > 1.0f)) return 0;
  return wave / cycle;
}

void OfflineProgressController::OnOfflineProgressLoaded(const EventParam& param) {
  const DateTime* lastPlayed = param.TryGet<DateTime>(0);
  const std::int32_t* waveAttackers = param.TryGet<std::int32_t>(1);
  if (!lastPlayed || !waveAttackers) {
    Log::Warning("OnOfflineProgressLoaded came without the last-played time and the wave's size; no offline reward.");
    return;
  }
  // A size of 0 means no wave is known yet. The time is kept in waitingForWave, and whichever
  // comes first, OnNewWaveStarted or the end of the frame, takes it and clears it, so the other
  // finds nothing and the absence is estimated once.
  if (*waveAttackers == 0) {
    waitingForWave = *lastPlayed;
    StartRoutine(EstimateAtEndOfFrame());
    return;
  }
  Estimate(*lastPlayed, *waveAttackers);
}

void OfflineProgressController::OnNewWaveStarted(const EventParam& param) {
  if (!waitingForWave) return;
  const std::int32_t* size = param.TryGet<std::int32_t>(1);
  const DateTime lastPlayed = *waitingForWave;
  waitingForWave.reset();
  Estimate(lastPlayed, size ? *size : 0);
}

// Without a wave started in the frame (a scene without waves), the estimate goes on without
// the wave's size.
TimedRoutine OfflineProgressController::EstimateAtEndOfFrame() {
  co_await WaitEndOfFrame{};
  if (!waitingForWave) co_return;
  const DateTime lastPlayed = *waitingForWave;
  waitingForWave.reset();
  Estimate(lastPlayed, 0);
}

void OfflineProgressController::Estimate(const DateTime& lastPlayed, std::int32_t waveAttackers) {
  // Read before the calculation, which sets rewardCollected to false on success and would make
  // every estimate look pending.
  const bool pendingBefore = !rewardCollected;
  const bool estimated = CalculateEstimate(lastPlayed, waveAttackers);
  // An estimate loaded uncollected is shown again even when this start brings no time away.
  const bool offer = estimated || (offerOnStart && pendingBefore);
  offerOnStart = false;
  if (offer) Announce();
}

bool OfflineProgressController::CalculateEstimate(const DateTime& lastPlayed, std::int32_t waveAttackers) {
  // A return with the same last-played time is the same absence, already judged (a focus
  // gain without a focus loss before it, on any platform): it is never paid twice.
  if (judgedLastPlayed && lastPlayed <= *judgedLastPlayed) return false;
  // Recorded before the pause check, so an absence that falls between a reset and the resumed game
  // is used up and cannot be paid by a later return with the same time.
  judgedLastPlayed = lastPlayed;
  if (gamePausedAfterReset) return false;
  // A clock moved back gives a negative time away, which is under the least rewarded time.
  const Duration away = clock->Now() - lastPlayed;
  double seconds = away.count();
  if (!(seconds >= minOfflineTime)) return false;
  // A cap that is not a number or below zero counts no time rather than skipping the cap.
  const double cap = std::max(0.0, std::isnan(GetMaxOfflineTimeInSeconds()) ? 0.0 : GetMaxOfflineTimeInSeconds());
  if (seconds > cap) seconds = cap;

  const float spawnRate = SpawnRate();
  // A spawn rate of 3 gives 3 / 3 * 5 + 1 = 6 seconds per kill; on an enraged wave that becomes
  // 4.5.
  float secondsPerKill = spawnRate / 3.0f * 5.0f + 1.0f;
  if (enrageWave && currentWave && enrageWave->RuntimeValue >= currentWave->RuntimeValue) secondsPerKill *= 0.75f;
  // A spawn rate that makes a kill take no time (or less) would pay endless or negative kills:
  // such content earns nothing for the time away.
  if (!(secondsPerKill > 0.0f) || !std::isfinite(secondsPerKill)) {
    Log::Warning("The attackerSpawnRate " + std::to_string(spawnRate) +
                 " gives no positive time per kill; no offline reward.");
    return false;
  }
  kinds.clear();
  if (spawnableAttackers) spawnableAttackers->Describe(kinds);

  // What is still to be collected from an earlier absence stays and is added to.
  const bool addToPending = !rewardCollected;
  const int killedBefore = addToPending ? attackersKilled : 0;
  const int clearedBefore = addToPending ? wavesCleared : 0;
  const double moneyBefore = addToPending ? rewardMoney : 0.0;
  const double experienceBefore = addToPending ? rewardExperience : 0.0;
  const Duration awayBefore = addToPending ? timeAway : Duration{};
  std::map<std::string, int> researchBefore;
  // The pending materials are moved out because the calculation below clears and refills the map.
  // The other pending values are copied for the same reason: the methods below overwrite the
  // fields.
  if (addToPending) researchBefore.swap(researchResourceReward);

  // From here until the merge below, the fields describe this absence alone. One hour at 6 seconds
  // per kill gives 600 kills, and with 20 attackers to a wave, 120 seconds each, 30 waves.
  attackersKilled = std::max(0, TruncateToInt(seconds / secondsPerKill));
  // The wave's size is at least one in play; a wave of none clears nothing.
  const float secondsPerWave = secondsPerKill * static_cast<float>(waveAttackers);
  wavesCleared = secondsPerWave > 0.0f ? std::max(0, TruncateToInt(seconds / secondsPerWave)) : 0;

  const IntVariable* harvesters = harvesterPurchaseData ? harvesterPurchaseData->NumberPurchased() : nullptr;
  if (harvesters && harvesters->RuntimeValue >= 1) {
    CalculateMoneyReward();
  } else {
    // No harvester means no money. The kill statistics are raised inside CalculateMoneyReward, so
    // they are not raised on this path either.
    rewardMoney = 0.0;
  }
  if (researchResourceOfflinePickup && researchResourceOfflinePickup->RuntimeValue > 0.0f) {
    CalculateResearchResourceReward();
  } else {
    researchResourceReward.clear();
  }
  CalculateRedoubtExpReward();

  // Only now is the earlier absence added. Doing it before the calculations would pay the old
  // kills a second time and count them again in the statistics. The sums are made in double and
  // cut back to the int range, so they stop at INT_MAX rather than overflow.
  attackersKilled = TruncateToInt(static_cast<double>(attackersKilled) + killedBefore);
  wavesCleared = TruncateToInt(static_cast<double>(wavesCleared) + clearedBefore);
  rewardMoney += moneyBefore;
  rewardExperience += experienceBefore;
  // Adds the whole absence, not the capped seconds, so the announced time can be longer than the
  // time that was rewarded.
  timeAway = awayBefore + away;
  for (const auto& [description, n] : researchBefore) {
    int& entry = researchResourceReward[description];
    entry = TruncateToInt(static_cast<double>(entry) + n);
  }
  rewardCollected = false;
  return true;
}

// Listeners read these values by position, so the order and the types are part of the event: time,
// money, experience, kills, waves, materials.
void OfflineProgressController::Announce() {
  EventManager::TriggerEvent(Event::OnOfflineProgressAwarded,
                             EventParam(std::vector<EventValue>{timeAway, rewardMoney, rewardExperience,
                                                                std::int32_t{attackersKilled},
                                                                std::int32_t{wavesCleared}, researchResourceReward}));
}

void OfflineProgressController::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) return;
  const bool pending = !rewardCollected;
  // With nothing pending and no record there is nothing to write. An existing record is still
  // visited, so that a reward collected since the last save is cleared from it.
  if (!pending && !saveData->pendingRewards) return;
  PendingRewardSaveData& saved = saveData->pendingRewards ? *saveData->pendingRewards
                                                          : saveData->pendingRewards.emplace();
  saved.offlineRewardPending = pending;
  saved.offlineTimeAway = pending ? timeAway.count() : 0.0;
  saved.offlineRewardMoney = pending ? rewardMoney : 0.0;
  saved.offlineRewardExperience = pending ? rewardExperience : 0.0;
  saved.offlineAttackersKilled = pending ? attackersKilled : 0;
  saved.offlineWavesCleared = pending ? wavesCleared : 0;
  saved.offlineResearchResourceReward.reset();
  if (pending) {
    auto& materials = saved.offlineResearchResourceReward.emplace();
    for (const auto& [description, n] : researchResourceReward) materials.push_back({description, n});
  }
  // The record also holds the prestige reward, so it is dropped only when it is empty as a whole,
  // not merely when the offline part is.
  if (saved.Empty()) saveData->pendingRewards.reset();
}

namespace {

// An amount read back from a save: a value no reward can be (not a number, below 0) is none.
double SavedAmount(double value, const char* member) {
  if (std::isfinite(value) && value >= 0.0) return value;
  Log::Warning(std::string("The save's pendingRewards.") + member + " " + std::to_string(value) +
               " is no reward; it counts as 0.");
  return 0.0;
}

int SavedCount(int value, const char* member) {
  if (value >= 0) return value;
  Log::Warning(std::string("The save's pendingRewards.") + member + " " + std::to_string(value) +
               " is no count; it counts as 0.");
  return 0;
}

}  // namespace

// Restores an uncollected reward. It must run before the estimate of the same start, which adds to
// the restored values and uses offerOnStart to show them again. A save without a pending offline
// reward leaves the reward fields untouched.
void OfflineProgressController::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData || !saveData->pendingRewards) return;
  const PendingRewardSaveData& saved = *saveData->pendingRewards;
  // Saved between a fall and the collection of its medals: the run has not resumed yet, and
  // time away until then is not rewarded, as after any reset.
  if (saved.prestigeReward > 0.0) gamePausedAfterReset = true;
  if (!saved.offlineRewardPending) return;
  timeAway = Duration(SavedAmount(saved.offlineTimeAway, "offlineTimeAway"));
  rewardMoney = SavedAmount(saved.offlineRewardMoney, "offlineRewardMoney");
  rewardExperience = SavedAmount(saved.offlineRewardExperience, "offlineRewardExperience");
  attackersKilled = SavedCount(saved.offlineAttackersKilled, "offlineAttackersKilled");
  wavesCleared = SavedCount(saved.offlineWavesCleared, "offlineWavesCleared");
  researchResourceReward.clear();
  if (saved.offlineResearchResourceReward) {
    for (const ResearchMaterialSaveData& material : *saved.offlineResearchResourceReward) {
      const int n = SavedCount(material.amount, "offlineResearchResourceReward");
      // Counts of zero are left out, and a name listed twice keeps its last positive count, since
      // this assigns rather than adds.
      if (n > 0) researchResourceReward[material.name] = n;
    }
  }
  rewardCollected = false;
  offerOnStart = true;
}

// Averages the money of the ordinary kinds drawn at the adjusted wave and multiplies by kills and
// efficiency. At wave 250 with maxWave 100, kinds paying 10 and 20 each gain 25, making 80; two
// completed cycles multiply that by 40, giving 3200, an average of 1600. With 600 kills at
// efficiency 1 the reward is 960000.
void OfflineProgressController::CalculateMoneyReward() {
  const int wave = currentWave ? currentWave->RuntimeValue : 0;
  const int adjustedWave = GetAdjustedWave();
  bool bossExists = false;
  int count = 0;
  double sum = 0.0;
  for (const OfflineAttackerKind& kind : kinds) {
    if (kind.boss) {
      // Set before the range check, so a boss of any wave range splits the kill statistics, while
      // its money never enters the average.
      bossExists = true;
      continue;
    }
    if (!InRange(kind, adjustedWave)) continue;
    ++count;
    sum += kind.moneyDrop + static_cast<double>(wave / 10);
  }
  if (const int cycles = CompletedCycles(); cycles > 0) sum *= static_cast<double>(cycles) * 20.0;
  // A sum above zero means at least one kind was counted, so the division never has a count of 0.
  const double average = sum > 0.0 ? sum / count : sum;
  rewardMoney = average * attackersKilled * GetOfflinePickupEfficiency();
  if (doubleResources && doubleResources->RuntimeValue) rewardMoney *= 2.0;
  if (bossExists) {
    RaiseStat("Attackers Killed", attackersKilled * 0.95);
    RaiseStat("Bosses Killed", attackersKilled * 0.05);
  } else {
    RaiseStat("Attackers Killed", static_cast<double>(attackersKilled));
  }
}

// Works out a count for each material from drop chance, kills, pickup and efficiency. A drop
// chance of 25, 600 kills, a pickup of 50 and efficiency 1 give 0.25 * 600 * 0.5 = 75, or 150 with
// doubled resources. Bosses' loot counts here, unlike in the money and experience averages.
void OfflineProgressController::CalculateResearchResourceReward() {
  researchResourceReward.clear();
  std::set<std::string> counted;
  const int adjustedWave = GetAdjustedWave();
  const float pickup = researchResourceOfflinePickup ? researchResourceOfflinePickup->RuntimeValue : 0.0f;
  const bool doubled = doubleResources && doubleResources->RuntimeValue;
  for (const OfflineAttackerKind& kind : kinds) {
    if (!InRange(kind, adjustedWave) || !kind.lootItemList) continue;
    for (const ItemData* item : *kind.lootItemList) {
      if (!item || item->description.find("Resource") == std::string::npos) continue;
      // An item listed by several kinds is paid once, by its name; different items that share a
      // description add up in one entry.
      if (counted.contains(item->Name())) continue;
      const float amount = item->dropChance / 100.0f * static_cast<float>(attackersKilled) * (pickup / 100.0f) *
                           GetOfflinePickupEfficiency();
      int n = TruncateToInt(amount);
      if (n <= 0) continue;
      // Compared with half the range first, because n * 2 could overflow; the addition below is
      // guarded in the same way.
      if (doubled) n = n > INT_MAX / 2 ? INT_MAX : n * 2;
      int& entry = researchResourceReward[item->description];
      entry = entry > INT_MAX - n ? INT_MAX : entry + n;
      counted.insert(item->Name());
    }
  }
}

// Follows the money calculation without the wave bonus, and with 30 instead of 20 per completed
// cycle. It needs no harvester, so experience is earned even when money is not.
void OfflineProgressController::CalculateRedoubtExpReward() {
  const int adjustedWave = GetAdjustedWave();
  int count = 0;
  double sum = 0.0;
  for (const OfflineAttackerKind& kind : kinds) {
    if (kind.boss || !InRange(kind, adjustedWave)) continue;
    ++count;
    sum += kind.experiencePerKill;
  }
  if (const int cycles = CompletedCycles(); cycles > 0) sum *= static_cast<double>(cycles) * 30.0;
  rewardExperience = (sum > 0.0 ? sum / count : sum) * attackersKilled * GetOfflinePickupEfficiency();
  if (doubleResources && doubleResources->RuntimeValue) rewardExperience *= 2.0;
}

// Pays the held reward once: the button, the back key and the advertisement event all come here,
// and after the first the flag turns the rest away. Resources doubled by the variable are already
// in the estimate, so an estimate of 100 becomes 200 there and 400 with a multiplier of 2.
void OfflineProgressController::GiveRewards(float multiplier) {
  if (rewardCollected) return;
  GiveMoneyReward(multiplier);
  GiveResearchResourceAward(multiplier);
  GiveExperienceReward(multiplier);
  rewardCollected = true;
  if (windows && offlineProgressPanel) windows->Close(*offlineProgressPanel);
}

void OfflineProgressController::GiveMoneyReward(float multiplier) {
  const double amount = rewardMoney * multiplier;
  if (money && money->Value()) money->Value()->RuntimeValue += amount;
  // A message appears only for a changed reward; the plain collection with a multiplier of 1 stays
  // silent.
  if (multiplier != 1.0f) RaiseMessage("Money reward: " + NumberFormatter::FormatBigNumber(amount, false));
  RaiseCurrencyChanged(money);
  RaiseStat("Money Collected", amount);
}

// The reward map holds descriptions only, so the kinds' loot lists are searched again for an item
// with that description, whose currency is then paid. A material with no matching item or no
// currency is skipped.
void OfflineProgressController::GiveResearchResourceAward(float multiplier) {
  const int adjustedWave = GetAdjustedWave();
  // An estimate loaded from a save was not worked out in this session.
  if (kinds.empty() && spawnableAttackers) spawnableAttackers->Describe(kinds);
  for (const auto& [description, n] : researchResourceReward) {
    const ItemData* found = nullptr;
    // The kinds of the current wave first; a material estimated at another wave (a fall came
    // between the estimate and its collection) is still paid into its currency.
    for (const bool inRangeOnly : {true, false}) {
      for (const OfflineAttackerKind& kind : kinds) {
        // Once an item is found, the remaining kinds and the second pass are skipped, so a match
        // in the current wave's range wins.
        if (found || (inRangeOnly && !InRange(kind, adjustedWave)) || !kind.lootItemList) continue;
        for (const ItemData* item : *kind.lootItemList) {
          if (item && item->description == description) {
            found = item;
            break;
          }
        }
      }
    }
    if (!found || !found->value) continue;
    const double amount = static_cast<double>(static_cast<float>(n) * multiplier);
    if (found->value->Value()) found->value->Value()->RuntimeValue += amount;
    if (multiplier != 1.0f) RaiseMessage(description + " reward: " + NumberFormatter::FormatBigNumber(amount, false));
    RaiseCurrencyChanged(found->value);
  }
}

void OfflineProgressController::GiveExperienceReward(float multiplier) {
  const double amount = rewardExperience * multiplier;
  if (redoubtExperience) redoubtExperience->RuntimeValue += amount;
  if (multiplier != 1.0f) RaiseMessage("Experience reward: " + NumberFormatter::FormatBigNumber(amount, false));
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged);
}

// Time away earns nothing from a reset until the game resumes; CalculateEstimate checks this flag.
// A reward already pending is kept and can still be collected.
void OfflineProgressController::OnGameReset(const EventParam&) { gamePausedAfterReset = true; }

void OfflineProgressController::OnGameResumed(const EventParam&) { gamePausedAfterReset = false; }

// The advertisement helper reports a watched advertisement for the offline window; the doubled
// payment is ours to make.
void OfflineProgressController::OnOfflineAdRewardAwarded(const EventParam&) { GiveRewards(2.0f); }

}  // namespace redoubt
