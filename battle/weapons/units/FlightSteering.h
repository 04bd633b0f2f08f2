#pragma once
// The flight of the drones and the bombers, a frame at a time: each frame the velocity takes a
// steering step towards the next waypoint, the unit moves by it along the world's axes (a spawn
// point's rotation must not turn the loop), and the velocity is divided by the unit's mass. Every
// quantity is per frame, not per second. The two kinds differ only in their waypoints.

#include "platform/Vector.h"

namespace redoubt {

class SceneObject;

inline constexpr float kFlightMass = 1.045f;     // the velocity is divided by this every frame
inline constexpr float kFlightMaxForce = 0.1f;   // the longest steering step a frame

// The direction from `from` to target times movementSpeed × 0.001; nothing when target is
// within 1e-5.
Vector3 FlightDesiredVelocity(Vector3 from, Vector3 target, float movementSpeed);
// The step shortened to kFlightMaxForce when it is longer.
Vector3 CapFlightSteering(Vector3 step);
// One frame of flight: velocity += step, the object moves by velocity, velocity /= kFlightMass.
void FlyOneFrame(SceneObject& object, Vector3& velocity, Vector3 step);

}  // namespace redoubt
