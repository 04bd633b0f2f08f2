#pragma once
// The harvester as a unit.
// (Placeholder: the harvester's own work fills this in; the spawner only asks whether a template carries one.)

#include "battle/weapons/units/UnitController.h"

namespace redoubt {

class HarvesterController : public UnitController {
 public:
  using UnitController::UnitController;
};

}  // namespace redoubt
