#pragma once
// A rectangular trigger area, turned with its object and stretched by its object's scale.

#include "platform/TriggerArea.h"

namespace redoubt {

class BoxArea : public TriggerArea {
 public:
  explicit BoxArea(Vector2 size = {1.0f, 1.0f}, Vector2 offset = {}) : TriggerArea(ShapeKind::Box, 0.0f, size, offset) {}

  // Full width and height in the object's own frame.
  Vector2 Size() const { return size; }
  void SetSize(Vector2 value) { size = value; }
};

}  // namespace redoubt
