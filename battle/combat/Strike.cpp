/*
 * Holds the steps that the Strike template calls in order: side, shield, damageable, blow. Each
 * later step relies on the earlier ones having let the hit pass.
 */
#include "battle/combat/Strike.h"

#include "battle/combat/IDamageable.h"
#include "battle/combat/IShield.h"
#include "platform/SceneObject.h"

namespace redoubt {

// A blow without a dealer belongs to no side, so area damage is never spared by layer.
bool OnDealersSide(const SceneObject& target, const Blow& blow) {
  return blow.dealer != nullptr && blow.dealer->Layer() == target.Layer();
}

bool ShieldTakes(SceneObject& target, const ShieldHit& toShield) {
  auto* shield = target.GetComponent<IShield>();
  return shield != nullptr && shield->AbsorbDamage(toShield.direction, toShield.damage) == 0.0;
}

IDamageable* DamageableOf(SceneObject& target) { return target.GetComponent<IDamageable>(); }

StrikeResult Deal(IDamageable& damageable, const Blow& blow) {
  return damageable.TakeDamage(blow.dealer, blow.damage, blow.direction) ? StrikeResult::Destroyed
                                                                         : StrikeResult::Struck;
}

// With a preparation that always agrees, Missed can only mean the dealer's own side or no
// damageable.
StrikeResult Strike(SceneObject& target, const ShieldHit& toShield, const Blow& blow) {
  return Strike(target, toShield, blow, [] { return true; });
}

}  // namespace redoubt
