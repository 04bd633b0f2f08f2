#pragma once
// The energy shield around the Redoubt: absorbs enemy shots and contact attacks while it holds
// charge, collapses when drained and comes back after a delay.

#include "battle/attackers/Damage.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class RedoubtShieldController : public Component {
 public:
  enum class ShieldState : int { Active = 0, Depleted = 1, RechargingAfterDepletion = 2, RechargingAfterHit = 3, Hit = 4 };

  struct Definition {};

  RedoubtShieldController() = default;
  explicit RedoubtShieldController(const Definition&) {}

  // 0: the shield took the hit. Anything else is the full damage of a hit it did not take.
  double AbsorbDamage(Vector2 impactDirection, Damage damageData);

  ShieldState shieldState = ShieldState::Depleted;
};

}  // namespace redoubt
