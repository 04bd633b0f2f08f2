#pragma once
// Owns the wave number and the kills of the current wave: a wave is complete when its kills
// reach its size, and the next one starts in the same call (the same number again when
// auto-advance is off). After the Redoubt falls, kills are ignored until the game resumes,
// which starts the new run's first wave.

#include <cstdint>
#include <string>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "core/interfaces/IWaveManager.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class IAnalytics;
class IntVariable;

class WaveManager : public Component, public IWaveManager {
 public:
  struct Definition {
    IntVariable* currentWave = nullptr;
    IntVariable* waveAttackerProgress = nullptr;
    IntVariable* maxWaveAllTime = nullptr;
    BoolVariable* waveAutoAdvance = nullptr;
    IAnalytics* analytics = nullptr;  // none: wave starts are not reported
  };

  WaveManager() = default;
  explicit WaveManager(const Definition& definition);

  // Attackers in a wave: 10, and 2 more for every 50 waves.
  static std::int32_t WaveSize(std::int32_t wave);

  void StartNewWave(bool preSpawnAttackers) override;
  int GetWaveAttackerCount() const override { return waveAttackerCount; }
  bool AllAttackersThisWaveHaveBeenDefeated() const;
  void SetMaxWaveAllTime();
  void UpdateWaveSlider();

  // Bus handlers.
  void OnResetGame(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnAttackerKilled(const EventParam& param);

  IntVariable* currentWave = nullptr;
  IntVariable* waveAttackerProgress = nullptr;
  IntVariable* maxWaveAllTime = nullptr;
  BoolVariable* waveAutoAdvance = nullptr;
  IAnalytics* analytics = nullptr;
  std::int32_t waveAttackerCount = 0;
  bool gamePausedAfterReset = false;
  EventParam onStartNewWave;
  EventParam onWaveProgressChanged;
  EventParam onWaveMessage{EventValue(std::string())};  // "Wave N", reused
  EventParam onStatChanged;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onGameResumedListener;
  EventListener onAttackerKilledListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::int32_t Wave() const;
  std::int32_t Progress() const;
};

// What the session holds as its wave manager. The session is built before the managers, so it
// gets this link at the first stage and the wave manager itself, a component among the managers,
// is put in it once it exists; the session only calls it from its first frame on.
class WaveManagerLink : public IWaveManager {
 public:
  void Set(IWaveManager* manager) { target = manager; }
  IWaveManager* Get() const { return target; }
  void StartNewWave(bool preSpawnAttackers) override;
  int GetWaveAttackerCount() const override;

 private:
  IWaveManager* target = nullptr;
};

}  // namespace redoubt
