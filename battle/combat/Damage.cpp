/*
 * Works out a hit's amount with the critical factor last, so it multiplies the upgrade's share
 * too: without an upgrade, a critical 10 + 2 at 150 percent gives 18.
 */
#include "battle/combat/Damage.h"

namespace redoubt {

double Damage::Calculate() const {
  double x = damage + damageModifier;
  if (damageUpgrade != nullptr) x = damageUpgrade->ApplyToDamage(x);
  if (critical) x = x * static_cast<double>(criticalDamage / 100.0f);
  return x;
}

bool ShowsSplashIcon(DamageType type) {
  return type == DamageType::Splash || type == DamageType::Exploding || type == DamageType::Freezing;
}

}  // namespace redoubt
