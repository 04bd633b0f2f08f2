#pragma once
// A trigger area on a scene object: a shape that follows the object's world position, rotation
// and scale, makes trigger contacts with other areas and is found by the physics queries.
// It takes part while it is active and enabled; CircleArea and BoxArea give it its shape.

#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class TriggerArea : public Component {
 public:
  enum class ShapeKind { Circle, Box };

  ShapeKind Kind() const { return kind; }
  // The shape's centre in the object's own frame (scaled and rotated with the object).
  Vector2 Offset() const { return offset; }
  void SetOffset(Vector2 value) { offset = value; }

  // True while the area is registered with the scene's physics (active and enabled).
  bool IsRegistered() const { return physicsSlot >= 0; }
  // Whether this area and the other overlap now, on layers that meet.
  bool IsTouching(const TriggerArea& other) const;

 protected:
  TriggerArea(ShapeKind kind, float radius, Vector2 size, Vector2 offset)
      : radius(radius), size(size), kind(kind), offset(offset) {}

  void OnEnabled() final;
  void OnDisabled() final;

  float radius;  // circles
  Vector2 size;  // boxes: full width and height

 private:
  friend class Physics2D;

  ShapeKind kind;
  Vector2 offset;
  int physicsSlot = -1;
};

}  // namespace redoubt
