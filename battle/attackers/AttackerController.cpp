#include "battle/attackers/AttackerController.h"

#include "core/SimplePool.h"
#include "platform/SceneObject.h"

namespace redoubt {

void AttackerController::Initialize(AttackerData* data, int newHealth, int, float newSpeed, SceneObject* newTarget) {
  attackerData = data;
  health = newHealth;
  speed = newSpeed;
  target = newTarget;
  isDead = health <= 0;
}

bool AttackerController::TakeDamage(SceneObject*, Damage receivedDamage, Vector2) {
  if (isDead) return true;
  health -= static_cast<int>(receivedDamage.Calculate());
  isDead = health <= 0;
  return isDead;
}

void AttackerController::Despawn() { DespawnWithoutSplat(); }

void AttackerController::DespawnWithoutSplat() {
  isDead = true;
  SimplePool::Despawn(Object());
}

}  // namespace redoubt
