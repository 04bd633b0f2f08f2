#include "battle/redoubt/RedoubtShieldController.h"

namespace redoubt {

double RedoubtShieldController::AbsorbDamage(Vector2, Damage damageData) { return damageData.Calculate(); }

}  // namespace redoubt
