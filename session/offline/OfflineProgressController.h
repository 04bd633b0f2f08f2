#pragma once
// What the Redoubt would have done while the player was away: on a loaded start and on every
// return of focus, time away of at least half a minute becomes estimated kills, cleared waves,
// experience and (once a harvester is bought) money and research materials. The estimate is
// announced for the offline window and paid once, plainly from the window's collect button or
// doubled after a watched advertisement. Each absence is estimated once (a return of focus
// without a loss of focus before it pays nothing again); an estimate not yet collected when the
// next one comes is added to, and one saved uncollected is offered again on a loaded start.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <optional>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "core/interfaces/IOfflineAttackerKinds.h"
#include "platform/Clock.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class Clock;
class CurrencyData;
class DoubleVariable;
class EventParam;
class FloatVariable;
class IWindows;
class IntVariable;
class PurchaseData;
class SceneObject;

class OfflineProgressController : public Component {
 public:
  struct Definition {
    CurrencyData* money = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
    IntVariable* currentWave = nullptr;
    IntVariable* enrageWave = nullptr;
    IntVariable* maxWave = nullptr;  // waves after which the attacker table repeats
    FloatVariable* researchResourceOfflinePickup = nullptr;  // percent picked up while away
    const IOfflineAttackerKinds* spawnableAttackers = nullptr;
    PurchaseData* harvesterPurchaseData = nullptr;
    BoolVariable* doubleResources = nullptr;
    DoubleVariable* maxOfflineTime = nullptr;  // hours
    FloatVariable* attackerSpawnRate = nullptr;
    // The offline window's content, closed once the rewards are paid; none in partial scenes.
    SceneObject* offlineProgressPanel = nullptr;
    IWindows* windows = nullptr;
    const Clock* clock = nullptr;  // none: the system clock
  };

  static constexpr double minOfflineTime = 30.0;
  static constexpr int attackerTimeToLive = 5;
  static constexpr float offlinePickupEfficiency = 1.0f;

  explicit OfflineProgressController(const Definition& definition);

  double GetMaxOfflineTimeInSeconds() const;
  int GetAdjustedWave() const;
  float GetOfflinePickupEfficiency() const;
  void CalculateMoneyReward();
  void CalculateResearchResourceReward();
  void CalculateRedoubtExpReward();
  // Pays the current estimate times multiplier, once; later calls do nothing until the next
  // estimate.
  void GiveRewards(float multiplier);

  bool RewardCollected() const { return rewardCollected; }
  Duration TimeAway() const { return timeAway; }
  int AttackersKilled() const { return attackersKilled; }
  int WavesCleared() const { return wavesCleared; }
  double RewardMoney() const { return rewardMoney; }
  double RewardExperience() const { return rewardExperience; }
  const std::map<std::string, int>& ResearchResourceReward() const { return researchResourceReward; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnOfflineProgressLoaded(const EventParam& param);
  void OnNewWaveStarted(const EventParam& param);
  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);
  // Estimates the time since lastPlayed with waveAttackers in the current wave, adds it to an
  // estimate still uncollected, and announces what is to be collected.
  void Estimate(const DateTime& lastPlayed, std::int32_t waveAttackers);
  bool CalculateEstimate(const DateTime& lastPlayed, std::int32_t waveAttackers);
  void Announce();
  TimedRoutine EstimateAtEndOfFrame();
  void OnGameReset(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnOfflineAdRewardAwarded(const EventParam& param);
  void GiveMoneyReward(float multiplier);
  void GiveResearchResourceAward(float multiplier);
  void GiveExperienceReward(float multiplier);
  float SpawnRate() const;
  bool InRange(const OfflineAttackerKind& kind, int adjustedWave) const;
  // currentWave / maxWave in whole cycles when the run is past its first cycle, else 0.
  int CompletedCycles() const;

  // Nothing is paid before the first estimate.
  bool rewardCollected = true;
  int attackersKilled = 0;
  int wavesCleared = 0;
  double rewardMoney = 0.0;
  double rewardExperience = 0.0;
  bool gamePausedAfterReset = false;
  std::map<std::string, int> researchResourceReward;
  Duration timeAway{};  // of the estimate to collect (several absences add up)
  // The last-played time of the last absence judged: one no later than it is the same absence.
  std::optional<DateTime> judgedLastPlayed;
  // A loaded start announces the time away before its wave has started, when the wave's size
  // is not known yet: the estimate waits for the wave (or the end of the frame).
  std::optional<DateTime> waitingForWave;
  // An estimate loaded uncollected, announced again at the loaded start.
  bool offerOnStart = false;

  CurrencyData* money;
  DoubleVariable* redoubtExperience;
  IntVariable* currentWave;
  IntVariable* enrageWave;
  IntVariable* maxWave;
  FloatVariable* researchResourceOfflinePickup;
  const IOfflineAttackerKinds* spawnableAttackers;
  PurchaseData* harvesterPurchaseData;
  BoolVariable* doubleResources;
  DoubleVariable* maxOfflineTime;
  FloatVariable* attackerSpawnRate;
  SceneObject* offlineProgressPanel;
  IWindows* windows;
  const Clock* clock;

  std::vector<OfflineAttackerKind> kinds;  // read afresh at each estimate
  EventSubscriptions subscriptions;
  EventListener onOfflineProgressLoadedListener;
  EventListener onResetGameListener;
  EventListener onGameResumedListener;
  EventListener onOfflineAdRewardAwardedListener;
  EventListener onNewWaveStartedListener;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
};

}  // namespace redoubt
