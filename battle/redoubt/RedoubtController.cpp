#include "battle/redoubt/RedoubtController.h"

namespace redoubt {

bool RedoubtController::TakeDamage(SceneObject*, Damage damageData, Vector2) {
  if (isDestroyed) return true;
  health -= static_cast<int>(damageData.Calculate());
  isDestroyed = health <= 0;
  return isDestroyed;
}

}  // namespace redoubt
