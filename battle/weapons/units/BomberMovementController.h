#pragma once
// The bomber's flight: a loop of waypoints on an ellipse round the Redoubt, steered towards one
// waypoint after the other with a little inertia. Every quantity is per frame, and the flight
// goes on while the game is paused. The bomber moves along the world's axes whatever way its
// spawn point faced; only its body turns to show its way.

#include "battle/weapons/units/FlightSteering.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class FloatVariable;

class BomberMovementController : public Component {
 public:
  static constexpr int distanceBetweenDestinationsInDegrees = 36;  // declared; the loop uses destinationStep
  static constexpr float mass = kFlightMass;          // velocity divisor per frame
  static constexpr float maxForce = kFlightMaxForce;  // cap of the steering step per frame
  static constexpr int waypointCount = 35;                         // 0° to 340°, then back to 0°
  static constexpr float ellipseHalfWidth = 3.5f;
  static constexpr float ellipseHalfHeight = 4.0f;
  static constexpr float switchDistance = 0.1f;                    // closer than this: next waypoint

  struct Definition {
    FloatVariable* movementSpeed = nullptr;
  };

  BomberMovementController() = default;
  explicit BomberMovementController(const Definition& definition) : movementSpeed(definition.movementSpeed) {}

  // destination := the waypoint at destinationIndex; the index moves on, back to 0 after the last.
  void SetDestination();
  // Placement after loading: one of the first ten waypoints at random becomes the destination
  // (the index stays on it) and is returned; the spawner puts the bomber there.
  Vector3 SetPositionAndReturnNextDestination();
  // The waypoint at destinationIndex.
  Vector3 CalculateNextDestination() const;
  // The waypoint k of the loop: angle k × destinationStep degrees on the ellipse, from the top
  // towards positive x.
  Vector3 Waypoint(int index) const;
  // One frame of flight: the next waypoint when this one is reached, then steering and inertia.
  void UpdatePosition();
  // The steering step towards target, capped at maxForce.
  Vector3 Seek(Vector3 target) const;
  Vector3 GetDesiredVelocity(Vector3 target) const;
  bool TargetReached() const;

  FloatVariable* movementSpeed = nullptr;
  int destinationIndex = 0;
  int destinationStep = 0;
  Vector3 destination{};
  Vector3 desiredVelocity{};

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;
};

}  // namespace redoubt
