#pragma once
// The drone's flight: a patrol of ten waypoints, every 36 degrees on the circle of radius 3
// round the Redoubt (waypoint k at x = 3 sin(36k), y = 3 cos(36k)), taking the next one once it
// is within 1 of the current. It steers towards the waypoint each frame and keeps flying while
// the game is paused.
//
// The steering counts in frames, not seconds (velocity in world units a frame), so the flight is
// as fast at every time step per frame and is tuned for 60 frames a second. The drone moves
// along the field's axes: the rotation it was spawned with only turns its body.

#include "battle/weapons/units/FlightSteering.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class FloatVariable;

class DroneMovementController : public Component {
 public:
  struct Definition {
    FloatVariable* movementSpeed = nullptr;  // none: the drone hovers where it is
  };

  static constexpr int distanceBetweenDestinationsInDegrees = 36;
  static constexpr float mass = kFlightMass;          // the velocity is divided by this every frame
  static constexpr float maxForce = kFlightMaxForce;  // the longest steering step a frame
  static constexpr float patrolRadius = 3.0f;
  static constexpr float reachedDistance = 1.0f;

  DroneMovementController() = default;
  explicit DroneMovementController(const Definition& definition) : movementSpeed(definition.movementSpeed) {}

  // Waypoint index of the patrol (0 … destinationStep - 1).
  static Vector3 Waypoint(int index);

  // The current waypoint becomes the destination and the index moves on, back to 0 after the
  // last one.
  void SetDestination();
  // Placement after loading: a waypoint drawn at random becomes the destination (the index stays
  // on it) and is returned; the spawner puts the drone there.
  Vector3 SetPositionAndReturnNextDestination();
  // The waypoint destinationIndex stands on.
  Vector3 CalculateNextDestination() const;
  // One frame of flight: a new destination once the current one is reached, then one steering step.
  void UpdatePosition();
  // Steers towards target and moves by the velocity, which then loses a share to the drone's mass.
  void Seek(Vector3 target);
  // The steering step towards target: its direction times movementSpeed × 0.001, at most maxForce long.
  Vector3 GetDesiredVelocity(Vector3 target) const;
  bool TargetReached() const;

  FloatVariable* movementSpeed = nullptr;
  int destinationIndex = 0;
  int destinationStep = 10;  // the number of waypoints
  Vector3 destination{};
  Vector3 desiredVelocity{};

 protected:
  // A pooled drone comes back at rest.
  void OnEnabled() override { desiredVelocity = {}; }
  void Update(float deltaTime) override;
};

}  // namespace redoubt
