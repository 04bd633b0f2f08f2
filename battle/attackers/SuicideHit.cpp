#include "battle/attackers/SuicideHit.h"

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/redoubt/RedoubtController.h"
#include "battle/redoubt/RedoubtShieldController.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/SimplePool.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TriggerArea.h"

namespace redoubt {

void AnnounceKilled(SceneObject& attacker) {
  if (auto* controller = attacker.GetComponent<AttackerController>()) {
    controller->AnnounceKilled();
    return;
  }
  EventManager::TriggerEvent(Event::OnAttackerKilled, EventParam(EventValue{&attacker}));
}

void RemoveAttacker(SceneObject& attacker) {
  if (auto* controller = attacker.GetComponent<AttackerController>()) {
    controller->Despawn();
    return;
  }
  SimplePool::Despawn(attacker);
}

void SuicideHit(SceneObject& attacker, SceneObject& target, const Damage& damageData, KillAnnouncement announcement) {
  const Vector2 direction = DirectionBetween(target.Position().XY(), attacker.Position().XY());
  if (auto* shield = target.GetComponent<RedoubtShieldController>()) {
    if (shield->AbsorbDamage(direction, damageData) != 0.0) return;
    if (announcement != KillAnnouncement::Never) AnnounceKilled(attacker);
    RemoveAttacker(attacker);
    return;
  }
  auto* redoubt = target.GetComponent<RedoubtController>();
  if (!redoubt) return;
  const bool destroyed = redoubt->TakeDamage(&attacker, damageData, direction);
  // A hit that ended the run is not a kill: the wave is over with the run.
  const bool announce = !destroyed && announcement != KillAnnouncement::Never;
  if (announce && announcement == KillAnnouncement::BeforeRemoval) AnnounceKilled(attacker);
  RemoveAttacker(attacker);
  if (announce && announcement == KillAnnouncement::AfterRemoval) AnnounceKilled(attacker);
}

bool IsTouchingTarget(SceneObject& attacker, SceneObject& target) {
  if (target.TriggerAreas().empty()) return false;
  return attacker.GetScene().Physics().IsTouching(attacker, target);
}

SceneObject& Spawnable(const SceneObject& templateObject) {
  // Content keeps templates read-only; only their pools instantiate them.
  return const_cast<SceneObject&>(templateObject);
}

}  // namespace redoubt
