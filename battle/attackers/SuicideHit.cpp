#include "battle/attackers/SuicideHit.h"

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/combat/Strike.h"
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
  const StrikeResult result = Strike(target, {damageData, direction}, {&attacker, damageData, direction});
  // A shield that let the hit through, or something that takes no hits: the attacker goes on.
  if (result == StrikeResult::Missed) return;
  if (result == StrikeResult::Absorbed) {
    if (announcement != KillAnnouncement::Never) AnnounceKilled(attacker);
    RemoveAttacker(attacker);
    return;
  }
  // A hit that ended the run is not a kill: the wave is over with the run.
  const bool announce = result != StrikeResult::Destroyed && announcement != KillAnnouncement::Never;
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
