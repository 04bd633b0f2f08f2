/*
 * Makes a contact hit on each call that has a target, announcing the kill before removal. It does
 * not test for contact itself; that is left to the caller.
 */
#include "battle/attackers/SuicideAttackBehaviorData.h"

#include "battle/attackers/SuicideHit.h"

namespace redoubt {

void SuicideAttackBehaviorData::Attack(SceneObject& attacker, SceneObject* target, Damage damageData) {
  if (target == nullptr) return;
  SuicideHit(attacker, *target, damageData, KillAnnouncement::BeforeRemoval);
}

std::unique_ptr<AttackBehaviorData> SuicideAttackBehaviorData::Clone() const {
  return std::make_unique<SuicideAttackBehaviorData>();
}

bool SuicideAttackBehaviorData::CloneInto(AttackBehaviorData& existing) const {
  auto* copy = dynamic_cast<SuicideAttackBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  // Set outright, not copied, so a reused instance is melee.
  copy->attackType = AttackType::Melee;
  return true;
}

}  // namespace redoubt
