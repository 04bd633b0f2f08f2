#include "battle/attackers/ExplodingDefenseBehaviorData.h"

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/attackers/SuicideHit.h"
#include "battle/combat/IShield.h"
#include "battle/combat/Strike.h"
#include "core/SimplePool.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TriggerArea.h"

namespace redoubt {

double ExplodingDefenseBehaviorData::TakeHit(SceneObject* attacker, SceneObject& victim, Damage damageData) {
  const double x = damageData.Calculate();
  const auto* controller = victim.GetComponent<AttackerController>();
  const int health = controller ? controller->Health() : 0;
  // Health is still the value before this hit: at 30 health a hit of 30 explodes and one of 29
  // does not. A victim without a controller counts as having 0.
  if (x >= static_cast<double>(health)) Explode(attacker, victim, damageData);
  return x;
}

void ExplodingDefenseBehaviorData::Explode(SceneObject* attacker, SceneObject& victim, const Damage& damageData) {
  if (attacker != nullptr) {
    const Vector2 centre = victim.Position().XY();
    victim.GetScene().Physics().OverlapCircle(centre, explosionRadius, overlaps);
    Damage blast;
    blast.damage = static_cast<double>(explosionDamage);
    // The blast spares the attacker's side (itself too). The shield is asked with the hit that
    // set the blast off; a shield that takes it ends the blast. The shield stands round the
    // Redoubt, so it meets the blast first whichever order the areas come in (the Redoubt's
    // object is older than its shield's and is listed first): shields first, then the rest.
    bool absorbed = false;
    for (int shieldsFirst = 1; shieldsFirst >= 0 && !absorbed; --shieldsFirst) {
      for (TriggerArea* area : overlaps) {
        SceneObject& hit = area->Object();
        if ((hit.GetComponent<IShield>() != nullptr) != (shieldsFirst == 1)) continue;
        const StrikeResult result = Strike(hit, {damageData, DirectionBetween(attacker->Position().XY(), centre)},
                                           {&victim, blast, DirectionBetween(hit.Position().XY(), centre)});
        if (result == StrikeResult::Absorbed) {
          absorbed = true;
          break;
        }
      }
    }
  }
  if (explosionTemplate != nullptr)
    SimplePool::Spawn(Spawnable(*explosionTemplate), victim.Position(), victim.Rotation());
}

std::unique_ptr<DefenseBehaviorData> ExplodingDefenseBehaviorData::Clone() const {
  auto copy = std::make_unique<ExplodingDefenseBehaviorData>();
  CloneInto(*copy);
  return copy;
}

bool ExplodingDefenseBehaviorData::CloneInto(DefenseBehaviorData& existing) const {
  auto* copy = dynamic_cast<ExplodingDefenseBehaviorData*>(&existing);
  if (copy == nullptr) return false;
  // Only the template comes from this object; damage and radius go back to the defaults.
  copy->explosionTemplate = explosionTemplate;
  copy->explosionDamage = 25;
  copy->explosionRadius = 1.5f;
  return true;
}

}  // namespace redoubt
