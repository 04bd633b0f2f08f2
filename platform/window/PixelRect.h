#pragma once
// A box of output pixels from the top-left corner of the drawing area, y down.

#include <algorithm>

#include "platform/Vector.h"

namespace redoubt {

struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // Left and top edges are inside, right and bottom edges outside.
  bool Contains(Vector2 pixel) const {
    return pixel.x >= x && pixel.x < x + width && pixel.y >= y && pixel.y < y + height;
  }
  Vector2 Centre() const { return {x + width / 2, y + height / 2}; }
  // The part inside both (zero-sized where they do not meet).
  PixelRect Intersect(const PixelRect& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace redoubt
