/*
 * Picks random points around a centre and turns objects towards a target. The point functions
 * scale a unit direction from the shared random generator; LookAt2D works from positions alone.
 */
#include "core/Utilities.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

namespace {

Vector2 RandomDirection() {
  const Vector2 point = Random::Shared().InsideUnitCircle();
  const float length = point.Length();
  // Dividing by a length near zero would give huge or undefined components, so such a draw returns
  // the zero vector.
  if (length > 0.00001f) return {point.x / length, point.y / length};
  return {};
}

}  // namespace

Vector3 Utilities::RandomPointOnCircleEdge(float radius) {
  const Vector2 d = RandomDirection();
  return {d.x * radius, d.y * radius, 0.0f};
}

Vector3 Utilities::RandomPointOnCircleEdge(float minRadius, float maxRadius) {
  const Vector2 d = RandomDirection();
  const float r = Random::Shared().Range(minRadius, maxRadius);
  return {d.x * r, d.y * r, 0.0f};
}

Vector3 Utilities::RandomPointOnCircleEdge(Vector3 origin, float radius) {
  const Vector2 d = RandomDirection();
  return {origin.x + d.x * radius, origin.y + d.y * radius, origin.z};
}

void Utilities::LookAt2D(SceneObject& transform, Vector2 target) {
  const Vector3 position = transform.Position();
  // The factor turns radians into degrees. A target straight above gives 90, one at the object's
  // own position 0.
  const float angle = std::atan2(target.y - position.y, target.x - position.x) * 57.29578f;
  transform.SetRotation(angle);
}

}  // namespace redoubt
