#pragma once
// Anything a weapon can hit: the attackers and the Redoubt.

#include "battle/combat/Damage.h"
#include "platform/Vector.h"

namespace redoubt {

class SceneObject;

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  // attacker: what dealt the hit (a shot, a bomb, an attacker), none for area damage.
  // impactDirection: unit vector of the hit as the dealer defines it, zero when the two
  // positions coincide. True when the receiver is dead or destroyed after (or before) the hit.
  virtual bool TakeDamage(SceneObject* attacker, Damage damageData, Vector2 impactDirection) = 0;
};

}  // namespace redoubt
