#pragma once
// A simple picture on a battlefield object: a filled circle, a filled box or a ring, in one
// colour, drawn by the window front end at the object's world position, rotation and scale.
// Lower sorting orders are drawn first; equal orders keep the order they were enabled in.
// Headless, nothing is drawn and the component only holds its state.

#include <cstddef>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

// Triangle, Diamond, Hexagon and Star fit the same box as a circle of diameter size.x, their
// first point along the object's facing (local +x).
enum class ShapeKind { Circle, Box, Ring, Triangle, Diamond, Hexagon, Star };

// A box drawn Segmented shows dark notches across it every kSegmentLength of its own units, so
// it is told from a solid box of the same colour without seeing the colour.
enum class ShapePattern { Solid, Segmented };

class ShapeRenderer : public Component {
 public:
  ShapeRenderer() = default;
  ShapeRenderer(ShapeKind shape, Vector2 size, Color color, int sortingOrder = 0)
      : shape(shape), size(size), color(color), sortingOrder(sortingOrder) {}

  ShapeKind shape = ShapeKind::Circle;
  // In the object's own units, before its scale: circles and rings use x as the diameter,
  // boxes are x wide and y high.
  Vector2 size{1.0f, 1.0f};
  // Width of a ring's line, in the same units, measured inwards from its outer edge.
  float thickness = 0.1f;
  // Offset from the object's position, in its own rotated and scaled frame.
  Vector2 offset{};
  Color color = Color::White();
  int sortingOrder = 0;
  ShapePattern pattern = ShapePattern::Solid;
  static constexpr float kSegmentLength = 0.19f;

  // Fills out with the active and enabled renderers of a scene, in the order they were enabled
  // (out is cleared first, so a caller can reuse it every frame).
  static void EnabledIn(const Scene& scene, std::vector<ShapeRenderer*>& out);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::size_t enabledIndex = 0;  // where this renderer stands in the list of enabled ones
};

}  // namespace redoubt
