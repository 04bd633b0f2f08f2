#pragma once
// What the Redoubt would have done while the player was away: on a loaded start and on every
// return of focus, time away of at least half a minute becomes estimated kills, cleared waves,
// experience and (once a harvester is bought) money and research materials. The estimate is
// announced for the offline window and paid once, plainly from the window's collect button or
// doubled after a watched advertisement.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "core/interfaces/IOfflineAttackerKinds.h"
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
};

}  // namespace redoubt
