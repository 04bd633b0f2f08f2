#pragma once
// The battle's one door for damage: a hit on an object goes to the shield the object carries
// first, and only a hit no shield took reaches its damageable. Shots, contact attacks and
// explosions all strike through here, so the shield's contract is read in one place.

#include "battle/combat/Damage.h"
#include "platform/Vector.h"

namespace redoubt {

class IDamageable;
class SceneObject;

enum class StrikeResult {
  Missed,     // nothing took the hit: no shield took it and the object has no damageable
  Absorbed,   // the object's shield took the whole hit
  Struck,     // the damageable took the hit and stands
  Destroyed,  // the damageable is dead or destroyed after (or before) the hit
};

// What the object's shield is asked to take. Damage is read when the shield is asked.
struct ShieldHit {
  const Damage& damage;
  Vector2 direction;
};

// What the object's damageable is dealt when no shield took the hit. Damage is read when the
// blow lands, so a preparation may still change it.
struct Blow {
  SceneObject* dealer;  // none for area damage
  const Damage& damage;
  Vector2 direction;
};

// Asks target's shield (IShield) with toShield; when it did not take the hit and target has a
// damageable (IDamageable), runs prepare() and, if that says true, deals blow to it. prepare is
// where a dealer does what must come right before the blow lands (a shot sets off its
// explosion); false leaves the damageable alone and gives Missed. A hit spares its dealer's own
// side: a target on the dealer's physics layer is Missed untouched.
template <class Prepare>
StrikeResult Strike(SceneObject& target, const ShieldHit& toShield, const Blow& blow, Prepare&& prepare);

StrikeResult Strike(SceneObject& target, const ShieldHit& toShield, const Blow& blow);

// The steps of Strike, for the template above.
bool OnDealersSide(const SceneObject& target, const Blow& blow);
bool ShieldTakes(SceneObject& target, const ShieldHit& toShield);
IDamageable* DamageableOf(SceneObject& target);
StrikeResult Deal(IDamageable& damageable, const Blow& blow);

template <class Prepare>
StrikeResult Strike(SceneObject& target, const ShieldHit& toShield, const Blow& blow, Prepare&& prepare) {
  if (OnDealersSide(target, blow)) return StrikeResult::Missed;
  if (ShieldTakes(target, toShield)) return StrikeResult::Absorbed;
  IDamageable* damageable = DamageableOf(target);
  if (damageable == nullptr || !prepare()) return StrikeResult::Missed;
  return Deal(*damageable, blow);
}

}  // namespace redoubt
