#pragma once
// The battlefield's orthographic view as the game sees it: where it looks and how much it shows,
// the screen it is drawn on, and this frame's pointer input. The front end fills the screen and
// input fields each frame and draws through position and orthographicSize; the game moves and
// zooms the view. Screen positions are pixels from the bottom-left corner, y up.

#include <algorithm>

#include "platform/Vector.h"

namespace redoubt {

// Labels over the battlefield are sized and moved in their own units, as interface texts are;
// the layers that hold them are scaled by this, so a label of size 36 stands 0.36 world units
// tall and grows and shrinks with the zoom like everything else on the field.
inline constexpr float kWorldTextScale = 0.01f;

struct CameraView {
  static constexpr int mousePointer = 0;  // pointerOverUi index of the mouse; touches follow
  // The interface is laid out on this portrait reference; the scale factor fits it to the screen.
  static constexpr float referenceWidth = 1080.0f;
  static constexpr float referenceHeight = 1920.0f;

  Vector3 position{0.0f, 0.0f, -10.0f};
  float orthographicSize = 5.0f;  // half the visible height in world units
  float screenWidth = 1080.0f;
  float screenHeight = 1920.0f;
  float safeAreaY = 0.0f;
  float safeAreaHeight = 1920.0f;
  float uiScaleFactor = 1.0f;
  float wheelScroll = 0.0f;  // this frame
  bool touchSupported = false;
  int touchCount = 0;
  Vector2 touchPosition[2]{};
  Vector2 touchDelta[2]{};  // movement since the last frame
  bool pointerOverUi[3]{};  // the mouse, touch 0, touch 1

  // A screen of width x height pixels, all of it safe to draw on, with the interface fitted
  // inside it whole (pixels per interface unit).
  void FitScreen(float width, float height) {
    screenWidth = width;
    screenHeight = height;
    safeAreaY = 0.0f;
    safeAreaHeight = height;
    uiScaleFactor = width > 0.0f && height > 0.0f ? std::min(width / referenceWidth, height / referenceHeight) : 1.0f;
  }

  // Pixels per world unit at the current size.
  float PixelsPerUnit() const { return orthographicSize > 0.0f ? screenHeight / (2.0f * orthographicSize) : 0.0f; }

  // z: the distance in front of the view.
  Vector3 WorldToScreen(Vector3 world) const {
    const float scale = PixelsPerUnit();
    return {(world.x - position.x) * scale + screenWidth * 0.5f, (world.y - position.y) * scale + screenHeight * 0.5f,
            world.z - position.z};
  }

  Vector3 ScreenToWorld(Vector3 screen) const {
    const float scale = PixelsPerUnit();
    if (scale == 0.0f) return {position.x, position.y, position.z + screen.z};
    return {(screen.x - screenWidth * 0.5f) / scale + position.x, (screen.y - screenHeight * 0.5f) / scale + position.y,
            screen.z + position.z};
  }
};

}  // namespace redoubt
