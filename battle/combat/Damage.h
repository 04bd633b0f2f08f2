#pragma once
// The record every hit carries from whoever deals it to whoever takes it, and the rule that
// turns it into a number before any defence. A plain value, copied on every pass; a receiver may
// change its own copy.

#include "progression/upgrades/Upgrade.h"

namespace redoubt {

enum class DamageType : int {
  Regular = 0,
  Splash = 1,     // area hit; a final amount of 0 shows "Immune"
  Slowing = 2,    // also slows the attacker hit
  Piercing = 3,   // the shot flies on through several attackers
  Exploding = 4,  // the shot also hurts every attacker near the impact
  Freezing = 5,   // also freezes the attacker hit
};

struct Damage {
  double damage = 0.0;
  double damageModifier = 0.0;  // flat amount added to damage
  float criticalDamage = 0.0f;  // percent applied to the whole amount of a critical hit
  float slowingPower = 0.0f;    // percent of speed a slowed attacker keeps
  bool critical = false;
  const Upgrade* damageUpgrade = nullptr;  // an effect whose value adds to the hit; may be none
  DamageType damageType = DamageType::Regular;

  // The amount before any defence: damage + damageModifier, raised by the upgrade, times the
  // critical factor. Not clamped: 0 or negative inputs give 0 or negative amounts.
  double Calculate() const;
};

// Splash, exploding and freezing hits show the splash damage icon, the others the plain one.
bool ShowsSplashIcon(DamageType type);

}  // namespace redoubt
