/*
 * Turns a waypoint into a push of limited length and adds it to the unit's position. The caller
 * owns the velocity, which carries over from frame to frame.
 */
#include "battle/weapons/units/FlightSteering.h"

#include "platform/SceneObject.h"

namespace redoubt {

Vector3 FlightDesiredVelocity(Vector3 from, Vector3 target, float movementSpeed) {
  const Vector3 offset = target - from;
  const float distance = offset.Length();
  if (distance <= 1e-5f) return {};
  return offset * (movementSpeed * 0.001f / distance);
}

Vector3 CapFlightSteering(Vector3 step) {
  const float length = step.Length();
  return length > kFlightMaxForce ? step * (kFlightMaxForce / length) : step;
}

// The move comes before the division: from rest, a step of 0.1 moves the unit 0.1 and leaves about
// 0.0957.
void FlyOneFrame(SceneObject& object, Vector3& velocity, Vector3 step) {
  velocity = velocity + step;
  object.SetPosition(object.Position() + velocity);
  velocity = {velocity.x / kFlightMass, velocity.y / kFlightMass, velocity.z / kFlightMass};
}

}  // namespace redoubt
