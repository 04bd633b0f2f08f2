/*
 * Refills its countdown on each enabling and despawns on the first update that begins with no time
 * left.
 */
#include "battle/attackers/ExplosionController.h"

#include "core/SimplePool.h"
#include "platform/SceneObject.h"

namespace redoubt {

void ExplosionController::OnEnabled() { remainingTimeToLive = timeToLive; }

void ExplosionController::Update(float deltaTime) {
  if (remainingTimeToLive > 0.0f) {
    remainingTimeToLive -= deltaTime;
    return;
  }
  SimplePool::Despawn(Object());
}

}  // namespace redoubt
