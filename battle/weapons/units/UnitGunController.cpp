/*
 * Runs a unit's gun from target list to shot. Attacker events and a scan at activation keep the
 * list of handles; Update picks the closest one every few frames, turns the gun towards it and
 * shoots when it is in range and the cooldown has run out. Handles are resolved anew on each use,
 * so an attacker that no longer exists is skipped. Pausing freezes both aim and cooldown, while a
 * reset or leaving the field empties the list and despawns the shots.
 */
#include "battle/weapons/units/UnitGunController.h"

#include <algorithm>

#include "battle/attackers/AttackerController.h"
#include "battle/combat/BulletData.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/Utilities.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace redoubt {

namespace {

// An unset variable counts as zero, so a gun without ranges reaches only a target at its own
// position.
float Read(const FloatVariable* variable) { return variable ? variable->RuntimeValue : 0.0f; }

// Null when the event carries no object, a null one, or one without the "Attacker" tag; callers
// then ignore the event.
SceneObject* FirstAttacker(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  return object && *object && (*object)->CompareTag("Attacker") ? *object : nullptr;
}

// An attacker still worth shooting: on the field and not already playing its death.
bool Alive(const SceneObject& candidate) {
  if (!candidate.ActiveInHierarchy()) return false;
  const auto* attacker = candidate.GetComponent<AttackerController>();
  // An object without an AttackerController has no death to play, so being active is enough.
  return !attacker || !attacker->IsDead();
}

}  // namespace

void RegisterUnitGunContent(ContentRegistry& registry) {
  registry.Register<UnitGunData>("UnitGunData", [](UnitGunData& gun, ContentReader& reader) {
    gun.damage = reader.GetRef<IntVariable>("damage");
    gun.attackSpeed = reader.GetRef<FloatVariable>("attackSpeed");
    gun.attackRange = reader.GetRef<FloatVariable>("attackRange");
    gun.targetingRange = reader.GetRef<FloatVariable>("targetingRange");
    gun.projectileSpeed = reader.GetRef<FloatVariable>("projectileSpeed");
    gun.bulletData = reader.GetRef<BulletData>("bulletData");
    // Content sets only the muzzle's x; y keeps the default of 0, on the gun's centre line.
    gun.muzzle.x = reader.GetFloat("muzzleX", gun.muzzle.x);
  });
}

void UnitGunController::OnCreated() {
  // The base class sets itself up first; the listeners bound below stay silent until OnEnabled
  // starts them.
  TurretController::OnCreated();
  targets.reserve(64);
  subscriptions.Listen<&UnitGunController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&UnitGunController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&UnitGunController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&UnitGunController::OnAttackerSpawned>(Event::OnAttackerSpawned, onAttackerSpawnedListener, this);
  subscriptions.Listen<&UnitGunController::OnAttackerDespawned>(Event::OnAttackerDespawned,
                                                               onAttackerDespawnedListener, this);
  subscriptions.Listen<&UnitGunController::OnAttackerKilled>(Event::OnAttackerKilled, onAttackerKilledListener, this);
}

void UnitGunController::OnEnabled() {
  subscriptions.StartListening();
  gamePaused = false;
  cooldownRemaining = 0.0f;
  // A unit bought in the middle of a wave sees the attackers already out.
  for (SceneObject* attacker : GetScene().FindAllWithTag("Attacker")) {
    if (!attacker->ActiveInHierarchy()) continue;
    const ObjectHandle handle = attacker->Handle();
    // Listening has already begun, so an attacker may be listed by its spawn event too. The check
    // keeps one entry for each, which matters because removal erases just one.
    if (std::find(targets.begin(), targets.end(), handle) == targets.end()) targets.push_back(handle);
  }
}

void UnitGunController::OnDisabled() {
  subscriptions.StopListening();
  // Nothing is heard while disabled, so the list would go stale; OnEnabled builds it afresh from
  // the scene.
  target = {};
  targets.clear();
  DespawnProjectiles();
}

SceneObject* UnitGunController::ClosestTarget() const {
  const Vector3 here = Object().Position();
  SceneObject* closest = nullptr;
  float closestDistance = 0.0f;
  for (const ObjectHandle& handle : targets) {
    SceneObject* candidate = handle.Get();
    if (!candidate) continue;
    const float distance = (candidate->Position() - here).Length();
    // Only a nearer one is asked whether it is still alive: the question costs more than the distance.
    if (closest && distance >= closestDistance) continue;
    if (!Alive(*candidate)) continue;
    closest = candidate;
    closestDistance = distance;
  }
  // With an attack range of 2 and a targeting range of 1, an attacker at 2.8 is followed but not
  // yet shot at, and one at 3.2 is ignored.
  if (!closest || closestDistance > Read(attackRange) + Read(targetingRange)) return nullptr;
  return closest;
}

bool UnitGunController::WithinAttackRange(const SceneObject& candidate) const {
  return (candidate.Position() - Object().Position()).Length() <= Read(attackRange);
}

void UnitGunController::Update(float deltaTime) {
  if (gamePaused) return;
  // Counts down only from above zero, so it ends below zero by less than one frame's time, the
  // overshoot that Shoot credits to the next shot.
  if (cooldownRemaining > 0.0f) cooldownRemaining -= deltaTime;
  SceneObject* current = target.Get();
  // Checked every frame, not only on search frames, so the gun stops aiming at a dying or inactive
  // attacker at once.
  if (current && !Alive(*current)) {
    current = nullptr;
    target = {};
  }
  // The closest attacker is looked for every few frames; in between the gun keeps its target.
  if (GetTime().frameCount % updateInterval == 0) {
    // On frame 10 the search may switch or drop the target; frames 11 to 14 keep whatever it
    // found.
    current = ClosestTarget();
    target = current ? current->Handle() : ObjectHandle{};
  }
  // Turns towards a target that is still beyond attack range, so the gun already faces it when it
  // comes within reach.
  if (current) Utilities::LookAt2D(Object(), current->Position().XY());
  if (!current || !WithinAttackRange(*current)) {
    // Shots are not saved up while there is nothing in reach.
    if (cooldownRemaining < 0.0f) cooldownRemaining = 0.0f;
    return;
  }
  // At most one shot leaves per update, however high the attack speed.
  if (cooldownRemaining <= 0.0f) Shoot(*current);
}

void UnitGunController::Shoot(SceneObject& shotTarget) {
  Utilities::LookAt2D(Object(), shotTarget.Position().XY());
  SpawnShot(bulletOrigin, Read(projectileSpeed), true);
  const float speed = GetTotalAttackSpeed();
  // A speed of zero or less falls back to one shot a second instead of dividing by zero.
  const float period = speed > 0.0f ? 1.0f / speed : 1.0f;
  // What the frame overshot the cooldown by counts towards the next one.
  cooldownRemaining = std::min(cooldownRemaining, 0.0f) + period;
}

void UnitGunController::OnGameReset(const EventParam&) {
  target = {};
  targets.clear();
  DespawnProjectiles();
}

void UnitGunController::OnGamePaused(const EventParam&) { gamePaused = true; }

void UnitGunController::OnGameResumed(const EventParam&) { gamePaused = false; }

void UnitGunController::OnAttackerSpawned(const EventParam& param) {
  SceneObject* attacker = FirstAttacker(param);
  if (!attacker) return;
  const ObjectHandle handle = attacker->Handle();
  if (std::find(targets.begin(), targets.end(), handle) == targets.end()) targets.push_back(handle);
}

void UnitGunController::OnAttackerDespawned(const EventParam& param) {
  SceneObject* attacker = FirstAttacker(param);
  if (!attacker) return;
  const auto found = std::find(targets.begin(), targets.end(), attacker->Handle());
  // The current target is not cleared here; Update drops it once its handle is empty or Alive
  // turns it down.
  if (found != targets.end()) targets.erase(found);
}

void UnitGunController::OnAttackerKilled(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  if (!object || !*object) return;
  const ObjectHandle handle = (*object)->Handle();
  // Cleared right away because the killed attacker can stay active through its death, and the next
  // search may be several frames off.
  if (target == handle) target = {};
  const auto found = std::find(targets.begin(), targets.end(), handle);
  if (found != targets.end()) targets.erase(found);
}

SceneObject& AddUnitGun(SceneObject& unit, const UnitGunDefinition& definition) {
  Scene& scene = unit.GetScene();
  SceneObject& gunObject = scene.CreateObject("Gun", &unit);
  gunObject.SetLocalPosition({definition.mount.x, definition.mount.y, 0.0f});
  // The muzzle hangs from the gun, not the unit, so the point where shots leave swings round as
  // the gun turns.
  SceneObject& muzzle = scene.CreateObject("Muzzle", &gunObject);
  const UnitGunData* gun = definition.gun;
  const Vector2 muzzleAt = gun ? gun->muzzle : Vector2{};
  muzzle.SetLocalPosition({muzzleAt.x, muzzleAt.y, 0.0f});
  UnitGunController::Definition gunDefinition;
  gunDefinition.bulletOrigin = &muzzle;
  gunDefinition.turret.bulletTemplate = definition.bulletTemplate;
  // Without gun content the turret settings keep their defaults, but the gun object and its
  // controller are still made, so the caller always gets an object to hang shapes on.
  if (gun) {
    gunDefinition.turret.bulletData = gun->bulletData;
    gunDefinition.turret.damage = gun->damage;
    gunDefinition.turret.attackSpeed = gun->attackSpeed;
    gunDefinition.turret.attackRange = gun->attackRange;
    gunDefinition.turret.targetingRange = gun->targetingRange;
    gunDefinition.turret.projectileSpeed = gun->projectileSpeed;
  }
  gunObject.AddComponent<UnitGunController>(gunDefinition);
  return gunObject;
}

}  // namespace redoubt
