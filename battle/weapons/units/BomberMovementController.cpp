#include "battle/weapons/units/BomberMovementController.h"

#include <cmath>
#include <numbers>

#include "core/FloatVariable.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

void BomberMovementController::OnCreated() { destinationStep = 10; }

Vector3 BomberMovementController::Waypoint(int index) const {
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
  const Vector3 offset = target - Object().Position();
  const float distance = offset.Length();
  if (distance <= 1e-5f) return {};
  const float speed = movementSpeed ? movementSpeed->RuntimeValue : 0.0f;
  return offset * (speed * 0.001f / distance);
}

Vector3 BomberMovementController::Seek(Vector3 target) const {
  const Vector3 steering = GetDesiredVelocity(target);
  const float length = steering.Length();
  return length > maxForce ? steering * (maxForce / length) : steering;
}

void BomberMovementController::UpdatePosition() {
  if (TargetReached()) SetDestination();
  desiredVelocity = desiredVelocity + Seek(destination);
  // Along the world's axes: a spawn point's rotation must not turn the whole loop.
  Object().SetPosition(Object().Position() + desiredVelocity);
  desiredVelocity = {desiredVelocity.x / mass, desiredVelocity.y / mass, desiredVelocity.z / mass};
}

void BomberMovementController::Update(float) { UpdatePosition(); }

}  // namespace redoubt
