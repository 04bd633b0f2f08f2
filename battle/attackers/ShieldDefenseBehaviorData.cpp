/*
 * Weakens hits while charges last and shows a shield picture for those with a source. The picture
 * is spawned on the first such hit, parented to the target and kept until CleanUp returns it to
 * the pool.
 */
#include "battle/attackers/ShieldDefenseBehaviorData.h"

#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/attackers/SuicideHit.h"
#include "core/SimplePool.h"
#include "core/Utilities.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"

namespace redoubt {

double ShieldDefenseBehaviorData::TakeHit(SceneObject* attacker, SceneObject& target, Damage damageData) {
  if (attacker != nullptr) {
    if (shield == nullptr && shieldTemplate != nullptr) {
      shield = SimplePool::Spawn(Spawnable(*shieldTemplate), target.Position(), 0.0f);
      if (shield != nullptr) {
        shield->SetParent(&target);
        shieldAnimator = shield->GetComponent<Animator>();
      }
    }
    if (shieldCharges > 0 && shield != nullptr) {
      if (shieldAnimator != nullptr) shieldAnimator->SetTrigger("Trigger Shield");
      // The picture faces where the hit came from.
      const Vector2 direction = DirectionBetween(attacker->Position().XY(), target.Position().XY());
      Utilities::LookAt2D(*shield, target.Position().XY() - direction);
    }
  }
  double x = damageData.Calculate();
  // Hits without a source use up charges as well, though they show no picture.
  if (shieldCharges > 0) {
    shieldCharges -= 1;
    x = x * static_cast<double>(0.15f);
  }
  // No hit does less than 1: with a charge left, 40 becomes 6, while 4 becomes 0.6 and is raised
  // to 1.
  return x < 1.0 ? 1.0 : x;
}

void ShieldDefenseBehaviorData::CleanUp() {
  if (shield == nullptr) return;
  // Detached first, so the pooled shield does not remain a child of the attacker.
  shield->SetParent(nullptr);
  SimplePool::Despawn(*shield);
  shield = nullptr;
  shieldAnimator = nullptr;
}

std::unique_ptr<DefenseBehaviorData> ShieldDefenseBehaviorData::Clone() const {
  auto copy = std::make_unique<ShieldDefenseBehaviorData>();
  CloneInto(*copy);
  return copy;
}

bool ShieldDefenseBehaviorData::CloneInto(DefenseBehaviorData& existing) const {
  auto* copy = dynamic_cast<ShieldDefenseBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  // The reused copy may still hold a shield from its last use; it goes back to the pool before the
  // charges are refilled. CleanUp does nothing when there is none.
  copy->CleanUp();
  copy->shieldTemplate = shieldTemplate;
  copy->shieldCharges = 5;
  return true;
}

}  // namespace redoubt
