/*
 * Flies the drone round a circle of waypoints, one steering step per frame. UpdatePosition picks
 * the next waypoint when the current one is near, and Seek passes the capped step with
 * desiredVelocity to FlyOneFrame. That velocity is the state carried between frames, and
 * DroneController reads it to turn the body.
 */
#include "battle/weapons/units/DroneMovementController.h"

#include <cmath>
#include <numbers>

#include "battle/weapons/units/FlightSteering.h"
#include "core/FloatVariable.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

Vector3 DroneMovementController::Waypoint(int index) {
  // Index 1 is 36°, which gives about (1.76, 2.43).
  const double radians = static_cast<double>(distanceBetweenDestinationsInDegrees * index) * std::numbers::pi / 180.0;
  return {static_cast<float>(patrolRadius * std::sin(radians)), static_cast<float>(patrolRadius * std::cos(radians)),
          0.0f};
}

Vector3 DroneMovementController::CalculateNextDestination() const { return Waypoint(destinationIndex); }

void DroneMovementController::SetDestination() {
  destination = CalculateNextDestination();
  destinationIndex = destinationIndex + 1 == destinationStep ? 0 : destinationIndex + 1;
}

Vector3 DroneMovementController::SetPositionAndReturnNextDestination() {
  destinationIndex = Random::Shared().Range(0, destinationStep);
  // The index is not moved on, so the next SetDestination takes this same waypoint once more
  // before the patrol advances.
  destination = CalculateNextDestination();
  return destination;
}

bool DroneMovementController::TargetReached() const {
  // Measured in the plane only, so a difference in z cannot keep a waypoint from being reached.
  return Distance(Object().Position().XY(), destination.XY()) < reachedDistance;
}

Vector3 DroneMovementController::GetDesiredVelocity(Vector3 target) const {
  const float speed = movementSpeed ? movementSpeed->RuntimeValue : 0.0f;
  return CapFlightSteering(FlightDesiredVelocity(Object().Position(), target, speed));
}

void DroneMovementController::Seek(Vector3 target) {
  // Along the field's axes: a drone spawned turned must still fly its circle.
  FlyOneFrame(Object(), desiredVelocity, GetDesiredVelocity(target));
}

void DroneMovementController::UpdatePosition() {
  // The switch comes before steering, so the step of this frame already heads for the new
  // waypoint.
  if (TargetReached()) SetDestination();
  Seek(destination);
}

void DroneMovementController::Update(float) { UpdatePosition(); }

}  // namespace redoubt
