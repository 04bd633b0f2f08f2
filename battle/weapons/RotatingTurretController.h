#pragma once
// Turrets that turn: they know every live attacker, acquire the closest one within vision
// range, turn towards it at a limited speed and fire once aimed, off cooldown. With nothing in
// sight they turn idly towards random directions, pausing between turns.

#include <vector>

#include "battle/weapons/TurretController.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Vector.h"

namespace redoubt {

class Animator;
class EventParam;

enum class TurretState : int { Paused = 0, NoAttackersInRange = 1, AttackerInVisionRange = 2, Attacking = 3 };

class RotatingTurretController : public TurretController {
 public:
  static constexpr float idlePauseSeconds = 2.0f;

  struct Definition {
    TurretController::Definition turret;
    FloatVariable* rotationSpeed = nullptr;
    FloatVariable* overloadSkillAttackSpeedup = nullptr;  // may be none
    float precisionAngle = 1.0f;
    int updateInterval = 5;
  };

  RotatingTurretController() = default;
  explicit RotatingTurretController(const Definition& definition);

  // Aims at the target and fires when ready.
  virtual void SeekTarget() {}
  // Starts the attack cooldown.
  virtual void StartAttackCooldown() {}

  void OnTargetDestroyed() override;
  void PauseTurretOnRedoubtDestruction() { turretState = TurretState::Paused; }
  void ResetTurret();

  // The closest active attacker in the list within attack plus targeting range; the earliest
  // entered wins a tie. None when there is none.
  SceneObject* ClosestTarget() const;
  bool WithinAttackRange(const SceneObject& candidate) const;
  void TurnTowardsTarget(float deltaTime);
  bool TargetInSight() const;
  void ComputeAimedRotation();
  // Stops the running idle pause and starts a fresh one.
  void RestartIdlePause();

  void OnGameReset(const EventParam& param);
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnAttackerSpawned(const EventParam& param);
  void OnAttackerDespawned(const EventParam& param);
  void OnAttackerKilled(const EventParam& param);

  ObjectHandle target;
  std::vector<ObjectHandle> targets;
  FloatVariable* rotationSpeed = nullptr;
  FloatVariable* overloadSkillAttackSpeedup = nullptr;
  bool attackOnCooldown = false;
  bool idleOnCooldown = false;
  float precisionAngle = 1.0f;
  int updateInterval = 5;
  float turretRotation = 0.0f;
  float elapsedRotationDuration = 0.0f;
  float targetDirectionAngle = 0.0f;
  Vector2 targetDirection{};
  float qTo = 0.0f;  // the aimed rotation about z, degrees
  TurretState turretState = TurretState::NoAttackersInRange;
  // The idle pause and the attack cooldown count down here, once a frame from the frame they
  // start, and stand still while the turret is paused; so restarting one allocates nothing.
  float idleRemaining = 0.0f;
  float cooldownRemaining = 0.0f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

  void BeginAttackCooldown(float seconds);
  SceneObject* Target() const { return target.Get(); }

 private:
  void IdleStep(float deltaTime);
  void AcquisitionCheck();
  void TickPauses(float deltaTime, bool includeStartedThisFrame);

  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  EventListener onAttackerSpawnedListener;
  EventListener onAttackerDespawnedListener;
  EventListener onAttackerKilledListener;
  long long idleStartFrame = -1;
  long long cooldownStartFrame = -1;
};

class SingleBarrelTurretController : public RotatingTurretController {
 public:
  struct Definition {
    RotatingTurretController::Definition rotating;
    SceneObject* bulletOrigin = nullptr;
    Animator* barrelAnimator = nullptr;
  };

  SingleBarrelTurretController() = default;
  explicit SingleBarrelTurretController(const Definition& definition)
      : RotatingTurretController(definition.rotating),
        bulletOrigin(definition.bulletOrigin),
        barrelAnimator(definition.barrelAnimator) {}

  void SeekTarget() override;
  void StartAttackCooldown() override;
  void Shoot(SceneObject* shotTarget);

  SceneObject* bulletOrigin = nullptr;
  Animator* barrelAnimator = nullptr;
};

class DoubleBarrelTurretController : public RotatingTurretController {
 public:
  static constexpr float cooldownFactor = 0.75f;

  struct Definition {
    RotatingTurretController::Definition rotating;
    std::vector<SceneObject*> bulletOrigin;
    std::vector<Animator*> barrelAnimator;
  };

  DoubleBarrelTurretController() = default;
  explicit DoubleBarrelTurretController(const Definition& definition)
      : RotatingTurretController(definition.rotating),
        bulletOrigin(definition.bulletOrigin),
        barrelAnimator(definition.barrelAnimator) {}

  void SeekTarget() override;
  void StartAttackCooldown() override;
  void Shoot(SceneObject* shotTarget, int barrel);

  std::vector<SceneObject*> bulletOrigin;
  std::vector<Animator*> barrelAnimator;
  int barrelIndex = 0;
};

}  // namespace redoubt
