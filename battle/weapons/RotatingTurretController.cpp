/*
 * Runs a turning turret as a state machine stepped by Update. With no attacker it idles and checks
 * for one at intervals; in vision range the closest is chosen anew each frame, and once attacking
 * the same target is kept until it is gone or out of attack range. Events and a tag search fill
 * the target list, while SeekTarget in the barrel classes turns, tests the aim and shoots. An
 * aiming step runs TurnTowardsTarget, ComputeAimedRotation and TargetInSight in that order, as
 * they share targetDirection and qTo.
 */
#include "battle/weapons/RotatingTurretController.h"

#include <algorithm>
#include <cmath>

#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/SimplePool.h"
#include "core/Utilities.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

float Read(const FloatVariable* variable) { return variable ? variable->RuntimeValue : 0.0f; }

float AngleOf(Vector2 direction) { return static_cast<float>(std::atan2(direction.y, direction.x) * kDegrees); }

// The unsigned angle between two rotations about z, 0 to 180 degrees.
float AngleBetween(float a, float b) {
  double d = std::fmod(static_cast<double>(a) - static_cast<double>(b), 360.0);
  if (d < 0.0) d += 360.0;
  if (d > 180.0) d = 360.0 - d;
  return static_cast<float>(d);
}

float Normalized360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, so this keeps the result
  // below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

SceneObject* FirstAttacker(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  return object && *object && (*object)->CompareTag("Attacker") ? *object : nullptr;
}

}  // namespace

// An interval of zero or less becomes 5, since AcquisitionCheck takes the frame count modulo this
// value and zero would be undefined.
RotatingTurretController::RotatingTurretController(const Definition& definition)
    : TurretController(definition.turret),
      rotationSpeed(definition.rotationSpeed),
      overloadSkillAttackSpeedup(definition.overloadSkillAttackSpeedup),
      precisionAngle(definition.precisionAngle),
      updateInterval(definition.updateInterval > 0 ? definition.updateInterval : 5) {}

void RotatingTurretController::OnCreated() {
  TurretController::OnCreated();
  targets.reserve(64);
  subscriptions.Listen<&RotatingTurretController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&RotatingTurretController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&RotatingTurretController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&RotatingTurretController::OnAttackerSpawned>(Event::OnAttackerSpawned, onAttackerSpawnedListener,
                                                                    this);
  subscriptions.Listen<&RotatingTurretController::OnAttackerDespawned>(Event::OnAttackerDespawned,
                                                                      onAttackerDespawnedListener, this);
  subscriptions.Listen<&RotatingTurretController::OnAttackerKilled>(Event::OnAttackerKilled, onAttackerKilledListener,
                                                                   this);
}

void RotatingTurretController::OnEnabled() {
  subscriptions.StartListening();
  turretState = TurretState::NoAttackersInRange;
  // Attackers may have spawned while the turret was not listening, so they are collected by tag;
  // the search keeps a handle from being listed twice.
  for (SceneObject* attacker : GetScene().FindAllWithTag("Attacker")) {
    const ObjectHandle handle = attacker->Handle();
    if (std::find(targets.begin(), targets.end(), handle) == targets.end()) targets.push_back(handle);
  }
}

// ResetTurret also takes the turret's shots off the field. Dropping both cooldown flags lets a
// re-enabled turret act without serving out an old wait.
void RotatingTurretController::OnDisabled() {
  subscriptions.StopListening();
  ResetTurret();
  attackOnCooldown = false;
  idleOnCooldown = false;
  idleStartFrame = -1;
  cooldownStartFrame = -1;
}

void RotatingTurretController::ResetTurret() {
  target = {};
  turretState = TurretState::NoAttackersInRange;
  targets.clear();
  DespawnProjectiles();
}

// Reached through the callback SpawnShot puts on a shot. It is not told which attacker fell, so
// the current target is dropped whichever it was.
void RotatingTurretController::OnTargetDestroyed() {
  target = {};
  turretState = TurretState::NoAttackersInRange;
}

void RotatingTurretController::Update(float deltaTime) {
  switch (turretState) {
    case TurretState::Paused:
      break;
    case TurretState::NoAttackersInRange:
      IdleStep(deltaTime);
      AcquisitionCheck();
      break;
    case TurretState::AttackerInVisionRange: {
      SceneObject* closest = ClosestTarget();
      target = closest ? closest->Handle() : ObjectHandle{};
      if (closest && WithinAttackRange(*closest)) turretState = TurretState::Attacking;
      if (closest) SeekTarget();
      break;
    }
    case TurretState::Attacking: {
      SceneObject* current = Target();
      if (!current || !WithinAttackRange(*current)) {
        target = {};
        turretState = TurretState::NoAttackersInRange;
        break;
      }
      SeekTarget();
      break;
    }
  }
  TickPauses(deltaTime, false);
}

// A pause is cleared one tick after its count reaches zero or below. At 0.02 s a frame, a 0.05 s
// cooldown started in frame 1 holds 0.03, then 0.01 and -0.01; frame 4 clears the flag after the
// state step, so frame 5 is the first that can shoot. The start frame is skipped because the
// starting call has already taken its deltaTime off.
void RotatingTurretController::TickPauses(float deltaTime, bool includeStartedThisFrame) {
  const long long frame = GetTime().frameCount;
  const bool ticking = turretState != TurretState::Paused;
  if (idleOnCooldown && (includeStartedThisFrame || idleStartFrame != frame)) {
    if (idleRemaining <= 0.0f) {
      idleOnCooldown = false;
    } else if (ticking) {
      idleRemaining -= deltaTime;
    }
  }
  if (attackOnCooldown && (includeStartedThisFrame || cooldownStartFrame != frame)) {
    if (!(cooldownRemaining > 0.0f)) {
      attackOnCooldown = false;
    } else if (ticking) {
      cooldownRemaining -= deltaTime;
    }
  }
}

// Also called on acquisition and after a shot, so a turret that then loses its target may stand
// still for a while before it idles again.
void RotatingTurretController::RestartIdlePause() {
  idleOnCooldown = true;
  idleRemaining = idlePauseSeconds;
  idleStartFrame = GetTime().frameCount;
  // The first count happens at once, as a freshly started routine would run to its first wait.
  if (idleRemaining <= 0.0f) {
    idleOnCooldown = false;
  } else if (turretState != TurretState::Paused) {
    idleRemaining -= GetTime().deltaTime;
  }
}

void RotatingTurretController::BeginAttackCooldown(float seconds) {
  attackOnCooldown = true;
  cooldownRemaining = seconds;
  cooldownStartFrame = GetTime().frameCount;
  if (!(cooldownRemaining > 0.0f)) {
    attackOnCooldown = false;
  } else if (turretState != TurretState::Paused) {
    cooldownRemaining -= GetTime().deltaTime;
  }
}

void RotatingTurretController::IdleStep(float deltaTime) {
  if (idleOnCooldown) return;
  // A near-zero vector stands for no heading chosen. The random heading is kept across frames
  // until the turret faces it, when it is cleared and the pause begins.
  if (targetDirection.x * targetDirection.x + targetDirection.y * targetDirection.y < 1e-10f) {
    targetDirection = Utilities::RandomPointOnCircleEdge(1.0f).XY();
  }
  TurnTowardsTarget(deltaTime);
  ComputeAimedRotation();
  if (TargetInSight()) {
    targetDirection = {};
    RestartIdlePause();
  }
}

void RotatingTurretController::AcquisitionCheck() {
  // With an interval of 5 the list is scanned in frames 5, 10, 15 and so on. Update picks the
  // target itself in the next frame.
  if (GetTime().frameCount % updateInterval != 0) return;
  if (!ClosestTarget()) return;
  targetDirection = {};
  RestartIdlePause();
  turretState = TurretState::AttackerInVisionRange;
}

SceneObject* RotatingTurretController::ClosestTarget() const {
  const Vector3 here = Object().Position();
  SceneObject* closest = nullptr;
  float closestDistance = 0.0f;
  for (const ObjectHandle& handle : targets) {
    SceneObject* candidate = handle.Get();
    if (!candidate || !candidate->ActiveInHierarchy()) continue;
    const float distance = (candidate->Position() - here).Length();
    if (!closest || distance < closestDistance) {
      closest = candidate;
      closestDistance = distance;
    }
  }
  // Testing just the closest is enough, as the others are no nearer. With ranges of 3 and 2, an
  // attacker at 4.5 is returned though WithinAttackRange still rejects it.
  if (!closest || closestDistance > Read(attackRange) + Read(targetingRange)) return nullptr;
  return closest;
}

bool RotatingTurretController::WithinAttackRange(const SceneObject& candidate) const {
  return (candidate.Position() - Object().Position()).Length() <= Read(attackRange);
}

void RotatingTurretController::TurnTowardsTarget(float deltaTime) {
  targetDirectionAngle = AngleOf(targetDirection);
  // qTo still holds the previous aim here, so a turret that had reached it starts the elapsed time
  // again from zero for the new direction.
  if (TargetInSight()) {
    elapsedRotationDuration = 0.0f;
  } else {
    turretRotation = Normalized360(Object().Rotation());
  }
  // Both wraps take the short way round. From 350 to 10 degrees d is -20; at 100 degrees per
  // second that takes 0.2 s, and 0.05 s elapsed gives t = 0.25. The raw difference of -340 becomes
  // 20, so the rotation is set to 355.
  double d = std::fmod(static_cast<double>(turretRotation) - targetDirectionAngle + 180.0, 360.0) - 180.0;
  if (d < -180.0) d += 360.0;
  const float speed = Read(rotationSpeed);
  const double duration = std::fabs(d) / static_cast<double>(speed);
  float t = 1.0f;
  if (duration != 0.0) t = std::clamp(static_cast<float>(elapsedRotationDuration / duration), 0.0f, 1.0f);
  if (std::isnan(t)) t = 1.0f;
  const float raw = targetDirectionAngle - turretRotation;
  float delta = std::clamp(raw - 360.0f * std::floor(raw / 360.0f), 0.0f, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  Object().SetRotation(turretRotation + t * delta);
  elapsedRotationDuration += deltaTime;
}

void RotatingTurretController::ComputeAimedRotation() {
  // The rotation from the current facing to the wanted direction, composed with the current
  // rotation, is simply the rotation that faces that direction; none for a zero direction.
  const float squared = targetDirection.x * targetDirection.x + targetDirection.y * targetDirection.y;
  qTo = squared > 0.0f ? AngleOf(targetDirection) : Object().Rotation();
}

bool RotatingTurretController::TargetInSight() const {
  float angle = AngleBetween(Object().Rotation(), qTo);
  // Differences below 0.163 degrees count as none, so even a precisionAngle of 0.1 can be met; a
  // precisionAngle of 0 never is, since the test is strict.
  if (angle < 0.163f) angle = 0.0f;
  return angle < precisionAngle;
}

void RotatingTurretController::OnGameReset(const EventParam&) { ResetTurret(); }

void RotatingTurretController::OnGamePaused(const EventParam&) { turretState = TurretState::Paused; }

// The state before the pause is not restored; the list of attackers is kept, so the turret
// acquires afresh at its next check.
void RotatingTurretController::OnGameResumed(const EventParam&) { turretState = TurretState::NoAttackersInRange; }

void RotatingTurretController::OnAttackerSpawned(const EventParam& param) {
  SceneObject* attacker = FirstAttacker(param);
  if (!attacker) return;
  const ObjectHandle handle = attacker->Handle();
  if (std::find(targets.begin(), targets.end(), handle) == targets.end()) targets.push_back(handle);
}

// A current target is not cleared here; the handle and activity tests in Update and Shoot deal
// with it.
void RotatingTurretController::OnAttackerDespawned(const EventParam& param) {
  SceneObject* attacker = FirstAttacker(param);
  if (!attacker) return;
  const auto found = std::find(targets.begin(), targets.end(), attacker->Handle());
  if (found != targets.end()) targets.erase(found);
}

void RotatingTurretController::OnAttackerKilled(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  if (!object || !*object) return;
  const ObjectHandle handle = (*object)->Handle();
  if (target == handle) {
    target = {};
    turretState = TurretState::NoAttackersInRange;
  }
  const auto found = std::find(targets.begin(), targets.end(), handle);
  if (found != targets.end()) targets.erase(found);
}

// ---- single barrel ----

void SingleBarrelTurretController::SeekTarget() {
  SceneObject* current = Target();
  if (!current) return;
  targetDirection = current->Position().XY() - Object().Position().XY();
  TurnTowardsTarget(GetTime().deltaTime);
  ComputeAimedRotation();
  if (!TargetInSight()) return;
  // Being aimed moves the turret to Attacking even while the cooldown still runs, so it goes on
  // tracking until a shot is ready.
  turretState = TurretState::Attacking;
  if (attackOnCooldown) return;
  Shoot(current);
  targetDirection = {};
  RestartIdlePause();
}

// The target only decides whether to fire. The shot leaves along the turret's rotation, so aiming
// must come first; a refused shot starts no cooldown.
void SingleBarrelTurretController::Shoot(SceneObject* shotTarget) {
  if (!shotTarget) {
    turretState = TurretState::NoAttackersInRange;
    return;
  }
  if (!shotTarget->ActiveInHierarchy()) {
    target = {};
    turretState = TurretState::NoAttackersInRange;
    return;
  }
  SpawnShot(bulletOrigin, GetTotalProjectileSpeed(), true);
  if (barrelAnimator) barrelAnimator->Play("Turret Barrel Shoot");
  StartAttackCooldown();
}

void SingleBarrelTurretController::StartAttackCooldown() {
  // The overload value scales the wait, so less than 1 fires faster: 2 shots per second gives 0.5
  // s, and a value of 0.5 makes it 0.25 s.
  float seconds = 1.0f / GetTotalAttackSpeed();
  if (overloadSkillAttackSpeedup) seconds *= overloadSkillAttackSpeedup->RuntimeValue;
  BeginAttackCooldown(seconds);
}

// ---- double barrel ----

void DoubleBarrelTurretController::SeekTarget() {
  SceneObject* current = Target();
  if (!current) return;
  targetDirection = current->Position().XY() - Object().Position().XY();
  TurnTowardsTarget(GetTime().deltaTime);
  ComputeAimedRotation();
  if (!TargetInSight() || !WithinAttackRange(*current) || attackOnCooldown) return;
  Shoot(current, barrelIndex);
  ++barrelIndex;
  // Wraps to the first barrel. With no origins the index stays 0 and the shot starts from the
  // turret's own position.
  if (barrelIndex >= static_cast<int>(bulletOrigin.size())) barrelIndex = 0;
  targetDirection = {};
  RestartIdlePause();
}

void DoubleBarrelTurretController::Shoot(SceneObject* shotTarget, int barrel) {
  if (!shotTarget) return;
  if (!shotTarget->ActiveInHierarchy()) {
    target = {};
    turretState = TurretState::NoAttackersInRange;
    return;
  }
  const bool known = barrel >= 0 && barrel < static_cast<int>(bulletOrigin.size());
  SpawnShot(known ? bulletOrigin[static_cast<std::size_t>(barrel)] : nullptr, GetTotalProjectileSpeed(), true);
  if (barrel >= 0 && barrel < static_cast<int>(barrelAnimator.size()) && barrelAnimator[static_cast<std::size_t>(barrel)]) {
    barrelAnimator[static_cast<std::size_t>(barrel)]->Play("Turret Barrel Shoot");
  }
  StartAttackCooldown();
}

void DoubleBarrelTurretController::StartAttackCooldown() {
  // At 2 shots per second the wait is 0.5 * 0.75 = 0.375 s before any overload scaling.
  float seconds = 1.0f / GetTotalAttackSpeed() * cooldownFactor;
  if (overloadSkillAttackSpeedup) seconds *= overloadSkillAttackSpeedup->RuntimeValue;
  BeginAttackCooldown(seconds);
}

}  // namespace redoubt
