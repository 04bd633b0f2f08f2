#pragma once
// The drone as a unit: it keeps its body turned the way it flies, its shadow on the ground a
// little away from the sun (which suggests its height), and its rotors spinning. While the game
// is paused the rotors and the body hold still; the flight itself (DroneMovementController)
// goes on.

#include "battle/weapons/units/UnitController.h"

namespace redoubt {

class Animator;
class DroneMovementController;
class FloatVariable;

class DroneController : public UnitController {
 public:
  struct Definition {
    UnitController::Definition unit{};  // the body that turns to face the drone's way
    SceneObject* shadow = nullptr;
    // The two rotors' spin: each animator plays a looping clip, one turn of its rotor.
    Animator* animator1 = nullptr;
    Animator* animator2 = nullptr;
    DroneMovementController* droneMovementController = nullptr;
    FloatVariable* attackRange = nullptr;  // the reach of the drone's gun, for a range marker
    float flightHeight = 0.2f;             // how far the shadow falls from the drone
  };

  DroneController() = default;
  explicit DroneController(const Definition& definition)
      : UnitController(definition.unit),
        shadow(definition.shadow),
        animator1(definition.animator1),
        animator2(definition.animator2),
        droneMovementController(definition.droneMovementController),
        attackRange(definition.attackRange),
        flightHeight(definition.flightHeight) {}

  SceneObject* shadow = nullptr;
  SceneObject* sun = nullptr;  // the object named "Sun", looked up on the first frame
  Animator* animator1 = nullptr;
  Animator* animator2 = nullptr;
  DroneMovementController* droneMovementController = nullptr;
  FloatVariable* attackRange = nullptr;
  float flightHeight = 0.2f;

 protected:
  // The unit's activation, then Initialize() once more, the rotors started and the first
  // waypoint of the patrol taken.
  void OnEnabled() override;
  void OnFirstFrame() override;
  // The look: body, shadow and rotors, unless the game is paused.
  void Update(float deltaTime) override;

  void OnGamePaused(const EventParam& eventParam) override;
  void OnGameResumed(const EventParam& eventParam) override;

 private:
  void SetAnimationSpeed(float speed);
};

}  // namespace redoubt
