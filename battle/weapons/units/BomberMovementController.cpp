#include "battle/weapons/units/BomberMovementController.h"

namespace redoubt {

Vector3 BomberMovementController::SetPositionAndReturnNextDestination() { return destination; }

}  // namespace redoubt
