#pragma once
// An attacker on the battlefield: moves and attacks through its own behaviour copies, takes hits,
// dies with loot, experience and statistics, and is removed leaving a splat decal.

#include "battle/attackers/IDamageable.h"
#include "core/interfaces/IDespawnable.h"
#include "platform/Component.h"

namespace redoubt {

class AttackerData;
class SceneObject;

class AttackerController : public Component, public IDamageable, public IDespawnable {
 public:
  struct Definition {};

  AttackerController() = default;
  explicit AttackerController(const Definition&) {}

  // Starts a life: called right after the attacker is taken from the pool.
  void Initialize(AttackerData* attackerData, int health, int damage, float speed, SceneObject* target);
  bool TakeDamage(SceneObject* attacker, Damage receivedDamage, Vector2 impactDirection) override;
  // Splat decal, then DespawnWithoutSplat.
  void Despawn();
  void DespawnWithoutSplat() override;

  AttackerData* GetAttackerData() const { return attackerData; }
  int Health() const { return health; }
  bool IsDead() const { return isDead; }

  AttackerData* attackerData = nullptr;
  SceneObject* target = nullptr;
  bool isDead = false;
  float speed = 1.0f;
  int health = 1;
};

}  // namespace redoubt
