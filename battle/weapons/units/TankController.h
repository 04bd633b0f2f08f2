#pragma once
// The tank as a unit: it comes onto the field with a destination, follows the game's pause by
// stopping and restarting its drive, stops for good at a reset, and turns its body to the way
// it drives. Its movement is TankMovementBehavior's; its gun is the unit gun on its template.

#include "battle/weapons/units/UnitController.h"

namespace redoubt {

class FloatVariable;
class TankMovementBehavior;

class TankController : public UnitController {
 public:
  struct Definition {
    UnitController::Definition unit;
    FloatVariable* targetingRange = nullptr;  // how far it looks; its movement reads the same value
    TankMovementBehavior* tankMovementBehavior = nullptr;
  };

  TankController() = default;
  explicit TankController(const Definition& definition)
      : UnitController(definition.unit),
        targetingRange(definition.targetingRange),
        tankMovementBehavior(definition.tankMovementBehavior) {}

  FloatVariable* targetingRange = nullptr;
  TankMovementBehavior* tankMovementBehavior = nullptr;

 protected:
  // Activation: the unit's, Initialize() once more, then a first destination.
  void OnEnabled() override;
  void Update(float deltaTime) override;

  void OnGameReset(const EventParam& eventParam) override;
  void OnGamePaused(const EventParam& eventParam) override;
  void OnGameResumed(const EventParam& eventParam) override;
};

}  // namespace redoubt
