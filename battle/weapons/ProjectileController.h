#pragma once
// A shot: flies straight along its facing, carries one damage record and delivers it on contact.
// The same shot serves both sides; its layer says which.

#include <functional>

#include "battle/attackers/Damage.h"
#include "platform/Component.h"

namespace redoubt {

class BulletData;
class SceneObject;

class ProjectileController : public Component {
 public:
  struct Definition {};

  ProjectileController() = default;
  explicit ProjectileController(const Definition&) {}

  // Arms a freshly spawned shot: its look by damage type, the record and the speed.
  void SetDamage(const Damage& damageData, float speed, BulletData* bulletData);
  float Speed() const { return speed; }

  // Set by the shooter: called with the shot just before it is despawned (always set), and when
  // a delivered hit reports its target destroyed.
  std::function<void(SceneObject&)> onDestroyDelegate;
  std::function<void()> onTargetDestroyedDelegate;

  float speed = 2.0f;
  Damage damageData;
  BulletData* bulletData = nullptr;
};

}  // namespace redoubt
