/*
 * Takes most sourced hits in full, but on a lucky roll cancels the hit and fires a shot back from
 * the victim's position. That shot reuses the incoming projectile's speed, bullet data and damage
 * record.
 */
#include "battle/attackers/ReflectDamageBehaviorData.h"

#include "battle/attackers/SuicideHit.h"
#include "battle/weapons/ProjectileController.h"
#include "core/SimplePool.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {

double ReflectDamageBehaviorData::TakeHit(SceneObject* attacker, SceneObject& victim, Damage damageData) {
  if (attacker == nullptr) return 0.0;
  if (!(Random::Shared().Value() < chanceToReflect)) return damageData.Calculate();
  auto* incoming = attacker->GetComponent<ProjectileController>();
  // The roll has already succeeded, so the hit is cancelled even when no shot can be made.
  if (incoming == nullptr || bulletTemplate == nullptr) return 0.0;
  SceneObject* shot = SimplePool::Spawn(Spawnable(*bulletTemplate), victim.Position(), attacker->Rotation());
  if (shot == nullptr) return 0.0;
  // The turn lies between 135 and 225 degrees: a shot with rotation 90 comes back with one between
  // 225 and 315.
  shot->SetRotation(shot->Rotation() + Random::Shared().Range(180.0f - reflectAngleRange, 180.0f + reflectAngleRange));
  // Kept inactive until its damage, callbacks and layer are set, so it does not start half
  // configured.
  shot->SetActive(false);
  // Changes only this call's copy; the critical and upgrade settings travel on with the shot.
  damageData.damageModifier = 0.0;
  if (auto* projectile = shot->GetComponent<ProjectileController>()) {
    projectile->SetDamage(damageData, incoming->Speed(), incoming->bulletData);
    projectile->onDestroyDelegate = [](SceneObject&) {};
    projectile->onTargetDestroyedDelegate = [] {};
  }
  shot->SetLayer(victim.GetScene().Physics().NameToLayer(enemyLayerName));
  shot->SetActive(true);
  return 0.0;
}

std::unique_ptr<DefenseBehaviorData> ReflectDamageBehaviorData::Clone() const {
  auto copy = std::make_unique<ReflectDamageBehaviorData>();
  CloneInto(*copy);
  return copy;
}

bool ReflectDamageBehaviorData::CloneInto(DefenseBehaviorData& existing) const {
  auto* copy = dynamic_cast<ReflectDamageBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  copy->bulletTemplate = bulletTemplate;
  return true;
}

}  // namespace redoubt
