#pragma once
// The Redoubt at the centre of the battlefield: takes hits after its defence, repairs, falls and
// resets the run at the end of its destruction.

#include "battle/attackers/IDamageable.h"
#include "platform/Component.h"

namespace redoubt {

class RedoubtController : public Component, public IDamageable {
 public:
  struct Definition {};

  RedoubtController() = default;
  explicit RedoubtController(const Definition&) {}

  bool TakeDamage(SceneObject* attacker, Damage damageData, Vector2 impactDirection) override;
  bool IsDestroyed() const { return isDestroyed; }

  bool isDestroyed = false;
  int health = 100;
};

}  // namespace redoubt
