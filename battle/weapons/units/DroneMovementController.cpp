#include "battle/weapons/units/DroneMovementController.h"

namespace redoubt {

Vector3 DroneMovementController::SetPositionAndReturnNextDestination() { return destination; }

}  // namespace redoubt
