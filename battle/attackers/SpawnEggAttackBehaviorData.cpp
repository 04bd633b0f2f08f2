/*
 * Runs an attacker that lays eggs on a timer and spends itself through SuicideHit when it touches
 * its target. The attacker's object name decides whether it hatched from an egg; those that did
 * lay none, and their contact deaths are not announced. Unlike the contact hit, the timer needs no
 * target.
 */
#include "battle/attackers/SpawnEggAttackBehaviorData.h"

#include "battle/attackers/AlienEggController.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/SuicideHit.h"
#include "core/SimplePool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {

void SpawnEggAttackBehaviorData::Attack(SceneObject& attacker, SceneObject* target, Damage damageData) {
  const bool hatched = attacker.Name() == hatchedAttackerName;
  if (target != nullptr && IsTouchingTarget(attacker, *target)) {
    SuicideHit(attacker, *target, damageData, hatched ? KillAnnouncement::Never : KillAnnouncement::AfterRemoval);
    // The contact hit may have removed the attacker, and a removed one must not lay.
    if (!attacker.ActiveInHierarchy()) return;
  }
  timeSinceLastSpawn += attacker.GetScene().GetTime().deltaTime;
  if (hatched || nextSpawnDelay > timeSinceLastSpawn) return;
  timeSinceLastSpawn = 0.0f;
  // Each later wait is drawn anew around ten seconds, so attackers that began together drift
  // apart.
  nextSpawnDelay = Random::Shared().Range(9.5f, 10.5f);
  if (eggTemplate == nullptr) return;
  SceneObject* egg = SimplePool::Spawn(Spawnable(*eggTemplate), attacker.Position(), 0.0f);
  if (egg == nullptr) return;
  auto* controller = attacker.GetComponent<AttackerController>();
  if (auto* eggController = egg->GetComponent<AlienEggController>()) {
    // Hands over the same name that Attack tests for, which keeps hatched attackers from laying in
    // turn. The target may be null here.
    eggController->Initialize(controller ? controller->GetAttackerData() : nullptr, target,
                              std::string(hatchedAttackerName));
  }
}

std::unique_ptr<AttackBehaviorData> SpawnEggAttackBehaviorData::Clone() const {
  auto copy = std::make_unique<SpawnEggAttackBehaviorData>();
  CloneInto(*copy);
  return copy;
}

bool SpawnEggAttackBehaviorData::CloneInto(AttackBehaviorData& existing) const {
  auto* copy = dynamic_cast<SpawnEggAttackBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  copy->attackType = attackType;
  copy->eggTemplate = eggTemplate;
  // Restarts the timer so that a reused instance does not inherit a half-finished wait.
  copy->nextSpawnDelay = 7.5f;
  copy->timeSinceLastSpawn = 0.0f;
  return true;
}

}  // namespace redoubt
