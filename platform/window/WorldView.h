#pragma once
// The orthographic view of the battlefield: a centre in world units and a half-height
// (orthographic size) fitted to the screen's height, so a taller or wider window shows more of
// the sides and never distorts. Screen positions are pixels from the bottom-left corner with
// y up (the form Input::pointerScreenPosition uses); pixel positions are from the top-left
// corner with y down (the form the renderer draws in). The window's view follows the game's
// CameraView, which the camera controller moves and zooms.

#include "platform/Vector.h"

namespace redoubt {

struct CameraView;

class WorldView {
 public:
  Vector2 centre{};
  float orthographicSize = 11.0f;
  int screenWidth = 540;
  int screenHeight = 960;

  // Looks where the game's view looks, as large as it shows; the screen size stays the window's.
  void Follow(const CameraView& camera);

  float PixelsPerUnit() const;
  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToPixel(Vector2 world) const { return ScreenToPixel(WorldToScreen(world)); }
  Vector2 ScreenToPixel(Vector2 screen) const { return {screen.x, static_cast<float>(screenHeight) - screen.y}; }
  Vector2 PixelToScreen(Vector2 pixel) const { return {pixel.x, static_cast<float>(screenHeight) - pixel.y}; }
};

}  // namespace redoubt
