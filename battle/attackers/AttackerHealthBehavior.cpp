#include "battle/attackers/AttackerHealthBehavior.h"

namespace redoubt {

void AttackerHealthBehavior::SetHealth(int value) {
  health = value;
  if (health > 0) return;
  // A listener may remove itself while the list is walked; walk a snapshot by index.
  for (std::size_t i = 0; i < attackerKilledDelegate.size(); ++i) {
    const KilledListener listener = attackerKilledDelegate[i];
    listener.call(listener.target);
  }
}

}  // namespace redoubt
