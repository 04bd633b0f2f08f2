#pragma once
// The tank as a unit.
// (Placeholder: the tank's own work fills this in; the spawner only asks whether a template carries one.)

#include "battle/weapons/units/UnitController.h"

namespace redoubt {

class TankController : public UnitController {
 public:
  using UnitController::UnitController;
};

}  // namespace redoubt
