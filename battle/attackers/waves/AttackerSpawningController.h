#pragma once
// Puts each wave's attackers on the battlefield: one per spawn interval on a ring around the
// Redoubt, the kind drawn by the wave's place in the attacker cycle, health, damage and speed
// scaled with the wave number, and a boss last in every boss wave. A loaded game places a few
// at once so the field is not empty.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/attackers/AttackerData.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "core/content/ContentLoadResult.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class AttackerListData;
class ContentStore;
class FloatVariable;
class IntVariable;
class SceneObject;

class AttackerSpawningController : public Component {
 public:
  struct Definition {
    SceneObject* redoubt = nullptr;  // the target of every attacker; may be none in tests
    const SceneObject* attackerTemplate = nullptr;
    int bossWave = 5;
    FloatVariable* spawnInterval = nullptr;
    IntVariable* attackerBoostWave = nullptr;
    IntVariable* maxWave = nullptr;
    float radius = 10.0f;
    AttackerListData* spawnableAttackerListData = nullptr;
  };

  AttackerSpawningController() = default;
  explicit AttackerSpawningController(const Definition& definition);

  // The spawn routine: one attacker at once, then one per spawn interval while the game runs.
  TimedRoutine SpawnAttackers(std::int32_t wave, std::int32_t remainingAttackers);
  // Places up to four attackers between a third of the ring and the ring; returns how many of
  // the wave are left for the routine.
  std::int32_t PreSpawnAttackers(std::int32_t wave, std::int32_t remainingAttackers);
  // One attacker at position; the last of a boss wave is a boss. Returns it, or nullptr.
  SceneObject* Spawn(std::int32_t wave, std::int32_t remainingAttackers, Vector3 position);

  static float CalculateScalingFactor(std::int32_t wave);
  // Beyond the cycle's last wave health is multiplied by 50 per completed cycle; a product
  // outside the 32-bit range stops at its end instead of wrapping.
  std::int32_t CalculateAttackerHealth(AttackerType attackerType, std::int32_t attackerHealth, float scalingFactor,
                                       std::int32_t wave) const;
  static std::int32_t CalculateAttackerDamage(std::int32_t attackerDamage, float scalingFactor);
  float CalculateAttackerSpeed(float attackerSpeed, std::int32_t wave) const;
  float GetSpawnInterval(std::int32_t wave) const;
  // The kinds of that type eligible at the wave's place in the cycle, in list order. The list
  // is the controller's own and is refilled by the next call.
  const std::vector<AttackerData*>& GetPotentialSpawns(AttackerType type, std::int32_t wave);
  const std::vector<AttackerData*>& SpawnableAttackers() const;
  // The wave's place in the attacker cycle, 1..maxWave.
  static std::int32_t CyclePosition(std::int32_t wave, std::int32_t maxWave);

  // Bus handlers.
  void OnResetGame(const EventParam& param);
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnNewWaveStarted(const EventParam& param);

  SceneObject* redoubt = nullptr;
  const SceneObject* attackerTemplate = nullptr;
  int bossWave = 5;
  FloatVariable* spawnInterval = nullptr;
  IntVariable* attackerBoostWave = nullptr;
  IntVariable* maxWave = nullptr;
  float radius = 10.0f;
  AttackerListData* spawnableAttackerListData = nullptr;
  bool gamePaused = false;
  RoutineHandle spawnRoutine;
  EventParam onAttackerSpawned;
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  EventListener onNewWaveStartedListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::int32_t MaxWave() const;
  std::int32_t BoostWave() const;
  Vector3 PointOnCircle(float circleRadius) const;

  std::vector<AttackerData*> potentialSpawns;
};

// The spawner draws from the eligible kinds without a check, so the content must give every
// place of the cycle a Regular kind and every place a boss wave reaches a Boss kind. Each gap is
// a problem naming the list's file, asset and field.
ContentLoadResult CheckAttackerCycle(const ContentStore& content, const AttackerListData& list, std::int32_t maxWave,
                                     int bossWave);

}  // namespace redoubt
