#pragma once
// A circular trigger area. Under a non-uniform scale the radius grows with the larger axis.

#include "platform/TriggerArea.h"

namespace redoubt {

class CircleArea : public TriggerArea {
 public:
  explicit CircleArea(float radius = 0.5f, Vector2 offset = {}) : TriggerArea(ShapeKind::Circle, radius, {}, offset) {}

  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }
};

}  // namespace redoubt
