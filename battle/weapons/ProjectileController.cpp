#include "battle/weapons/ProjectileController.h"

namespace redoubt {

void ProjectileController::SetDamage(const Damage& newDamage, float newSpeed, BulletData* newBulletData) {
  damageData = newDamage;
  speed = newSpeed;
  if (newBulletData) bulletData = newBulletData;
}

}  // namespace redoubt
