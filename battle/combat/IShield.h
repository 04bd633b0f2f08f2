#pragma once
// What guards a damageable: asked first by every hit on the defended side (the Redoubt's shield).

#include "battle/combat/Damage.h"
#include "platform/Vector.h"

namespace redoubt {

class IShield {
 public:
  virtual ~IShield() = default;
  // impactDirection: where the hit comes from, as its dealer defines it. 0: the shield took the
  // whole hit and nothing of it reaches what it guards. Anything else is the full damage of a hit
  // the shield did not take (it is down, or already hit this frame); the hit goes on as if there
  // were no shield.
  virtual double AbsorbDamage(Vector2 impactDirection, Damage damageData) = 0;
};

}  // namespace redoubt
