#pragma once
// The gun a support unit carries (the drone's, the tank's): it knows every live attacker, picks
// the closest within attack plus targeting range, turns its object to face it and, while that
// attacker stands within attack range, fires a shot at the unit's attack speed. The shot is the
// turret's ("Projectile") armed with the unit's own damage. The gun holds its fire while the game
// is paused and despawns its live shots when the run resets or the unit leaves the field.

#include <vector>

#include "battle/weapons/TurretController.h"
#include "core/DataAsset.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Vector.h"

namespace redoubt {

class ContentRegistry;
class EventParam;
class TemplateLibrary;

// One unit kind's gun as content authors it. The ranges and the attack speed may be shared by
// several kinds; the damage (raised by the kind's own upgrades) is each kind's own.
class UnitGunData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  IntVariable* damage = nullptr;
  FloatVariable* attackSpeed = nullptr;     // shots a second
  FloatVariable* attackRange = nullptr;     // fires at an attacker this close
  FloatVariable* targetingRange = nullptr;  // and follows one this much further out
  FloatVariable* projectileSpeed = nullptr;
  BulletData* bulletData = nullptr;         // the shot's look
  Vector2 muzzle{0.3f, 0.0f};               // where shots leave, in the gun's own frame
};

// Registers "UnitGunData": "damage" (IntVariable), "attackSpeed", "attackRange",
// "targetingRange", "projectileSpeed" (FloatVariables), "bulletData" (BulletData), "muzzleX".
void RegisterUnitGunContent(ContentRegistry& registry);

class UnitGunController : public TurretController {
 public:
  // Frames between two looks for a target while the gun has none.
  static constexpr int updateInterval = 5;

  struct Definition {
    TurretController::Definition turret;
    SceneObject* bulletOrigin = nullptr;  // none: shots leave from the gun's object
  };

  explicit UnitGunController(const Definition& definition)
      : TurretController(definition.turret), bulletOrigin(definition.bulletOrigin) {}

  // The closest active, living attacker within attack plus targeting range; the earliest listed
  // wins a tie. None when there is none.
  SceneObject* ClosestTarget() const;
  bool WithinAttackRange(const SceneObject& candidate) const;
  // Fires one shot at the target (turning to face it first); restarts the cooldown.
  void Shoot(SceneObject& shotTarget);

  void OnGameReset(const EventParam& param);
  void OnGamePaused(const EventParam& param);
  void OnGameResumed(const EventParam& param);
  void OnAttackerSpawned(const EventParam& param);
  void OnAttackerDespawned(const EventParam& param);
  void OnAttackerKilled(const EventParam& param);

  SceneObject* bulletOrigin = nullptr;
  ObjectHandle target;
  std::vector<ObjectHandle> targets;
  // Seconds until the next shot may leave; the remainder of a frame carries over, so the gun
  // keeps its attack speed on average whatever the frame time.
  float cooldownRemaining = 0.0f;
  bool gamePaused = false;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;
  void OnTargetDestroyed() override { target = {}; }

 private:
  EventSubscriptions subscriptions;
  EventListener onResetGameListener;
  EventListener onGamePausedListener;
  EventListener onGameResumedListener;
  EventListener onAttackerSpawnedListener;
  EventListener onAttackerDespawnedListener;
  EventListener onAttackerKilledListener;
};

// What AddUnitGun needs: the kind's gun content, the shot template, and where the gun sits on
// the unit.
struct UnitGunDefinition {
  const UnitGunData* gun = nullptr;
  SceneObject* bulletTemplate = nullptr;  // the "Projectile" template
  Vector2 mount{};                        // the gun's place on the unit, in the unit's frame
};

// Puts a gun on unit: a child object "Gun" that turns on its own (the unit's body may face
// elsewhere) with a muzzle child, carrying a UnitGunController. Returns the gun's object so a
// recipe can hang the gun's shapes on it.
SceneObject& AddUnitGun(SceneObject& unit, const UnitGunDefinition& definition);

}  // namespace redoubt
