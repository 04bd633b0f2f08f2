#include "battle/weapons/units/DroneMovementController.h"

#include <cmath>
#include <numbers>

#include "core/FloatVariable.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

namespace {

Vector3 Normalised(Vector3 v) {
  const float length = v.Length();
  return length > 0.0f ? v * (1.0f / length) : Vector3{};
}

}  // namespace

Vector3 DroneMovementController::Waypoint(int index) {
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
  destination = CalculateNextDestination();
  return destination;
}

bool DroneMovementController::TargetReached() const {
  return Distance(Object().Position().XY(), destination.XY()) < reachedDistance;
}

Vector3 DroneMovementController::GetDesiredVelocity(Vector3 target) const {
  const float speed = movementSpeed ? movementSpeed->RuntimeValue : 0.0f;
  const Vector3 steering = Normalised(target - Object().Position()) * (speed * 0.001f);
  return steering.Length() > maxForce ? Normalised(steering) * maxForce : steering;
}

void DroneMovementController::Seek(Vector3 target) {
  desiredVelocity = desiredVelocity + GetDesiredVelocity(target);
  // Along the field's axes: a drone spawned turned must still fly its circle.
  Object().SetPosition(Object().Position() + desiredVelocity);
  desiredVelocity = {desiredVelocity.x / mass, desiredVelocity.y / mass, desiredVelocity.z / mass};
}

void DroneMovementController::UpdatePosition() {
  if (TargetReached()) SetDestination();
  Seek(destination);
}

void DroneMovementController::Update(float) { UpdatePosition(); }

}  // namespace redoubt
