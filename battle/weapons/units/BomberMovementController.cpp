/*
 * Steers the bomber from waypoint to waypoint on an ellipse centred on the world's origin, one
 * step a frame. When the destination is near, the next waypoint replaces it; then a capped
 * steering step goes to FlyOneFrame together with desiredVelocity, the state kept between frames.
 * SetDestination leaves destinationIndex one ahead of destination, while random placement leaves
 * both on the same waypoint.
 */
#include "battle/weapons/units/BomberMovementController.h"

#include <cmath>
#include <numbers>

#include "battle/weapons/units/FlightSteering.h"
#include "core/FloatVariable.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

// The header's 0 would put every waypoint at angle 0, the top of the ellipse, so the step must be
// set before a waypoint is asked for.
void BomberMovementController::OnCreated() { destinationStep = 10; }

Vector3 BomberMovementController::Waypoint(int index) const {
  // Index 9 times step 10 is 90°, which gives the point (3.5, 0).
  const float theta = static_cast<float>(index * destinationStep) * std::numbers::pi_v<float> / 180.0f;
  return {ellipseHalfWidth * std::sin(theta), ellipseHalfHeight * std::cos(theta), 0.0f};
}

Vector3 BomberMovementController::CalculateNextDestination() const { return Waypoint(destinationIndex); }

void BomberMovementController::SetDestination() {
  destination = CalculateNextDestination();
  destinationIndex = destinationIndex + 1 == waypointCount ? 0 : destinationIndex + 1;
}

Vector3 BomberMovementController::SetPositionAndReturnNextDestination() {
  destinationIndex = Random::Shared().Range(0, destinationStep);
  destination = CalculateNextDestination();
  return destination;
}

bool BomberMovementController::TargetReached() const {
  return (destination - Object().Position()).Length() < switchDistance;
}

Vector3 BomberMovementController::GetDesiredVelocity(Vector3 target) const {
  const float speed = movementSpeed ? movementSpeed->RuntimeValue : 0.0f;
  return FlightDesiredVelocity(Object().Position(), target, speed);
}

Vector3 BomberMovementController::Seek(Vector3 target) const {
  return CapFlightSteering(GetDesiredVelocity(target));
}

void BomberMovementController::UpdatePosition() {
  if (TargetReached()) SetDestination();
  // Along the world's axes: a spawn point's rotation must not turn the whole loop.
  FlyOneFrame(Object(), desiredVelocity, Seek(destination));
}

void BomberMovementController::Update(float) { UpdatePosition(); }

}  // namespace redoubt
