/*
 * Converts between world units and screen pixels with one scale for both axes: world-to-screen
 * subtracts the centre, scales and adds half the screen, and screen-to-world undoes those steps in
 * reverse, so the two must change together.
 */
#include "platform/window/WorldView.h"

#include "platform/CameraView.h"

namespace redoubt {

void WorldView::Follow(const CameraView& camera) {
  centre = camera.position.XY();
  orthographicSize = camera.orthographicSize;
}

float WorldView::PixelsPerUnit() const {
  // A collapsed window or a view of no size would divide by zero further on.
  if (screenHeight <= 0 || orthographicSize <= 0.0f) return 1.0f;
  // The visible height is twice orthographicSize: 960 pixels at size 11 give 960 / 22, about 43.6
  // pixels per unit.
  return static_cast<float>(screenHeight) / (2.0f * orthographicSize);
}

Vector2 WorldView::WorldToScreen(Vector2 world) const {
  const float scale = PixelsPerUnit();
  return {(world.x - centre.x) * scale + static_cast<float>(screenWidth) * 0.5f,
          (world.y - centre.y) * scale + static_cast<float>(screenHeight) * 0.5f};
}

Vector2 WorldView::ScreenToWorld(Vector2 screen) const {
  const float scale = PixelsPerUnit();
  return {(screen.x - static_cast<float>(screenWidth) * 0.5f) / scale + centre.x,
          (screen.y - static_cast<float>(screenHeight) * 0.5f) / scale + centre.y};
}

}  // namespace redoubt
