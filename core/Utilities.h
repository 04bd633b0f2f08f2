#pragma once
// Geometry helpers for placement and facing on the battlefield plane.

#include "platform/Vector.h"

namespace redoubt {

class SceneObject;

class Utilities {
 public:
  // A point at distance radius from the origin in a random direction (the origin itself in the
  // rare draw too close to the centre to give a direction).
  static Vector3 RandomPointOnCircleEdge(float radius);
  // The same with a distance drawn from [minRadius, maxRadius], both ends included.
  static Vector3 RandomPointOnCircleEdge(float minRadius, float maxRadius);
  // A point at distance radius from origin, keeping origin's z.
  static Vector3 RandomPointOnCircleEdge(Vector3 origin, float radius);
  // Turns the object about z so its local x axis points at target.
  static void LookAt2D(SceneObject& transform, Vector2 target);
};

}  // namespace redoubt
