#pragma once
// Moves and zooms the battlefield's view: pinch or wheel zoom within bounds (stored in the
// settings), a glide up out of the bottom menu's way while it is open and back when it closes,
// both smoothed over several frames. The zoom is frozen while the bottom menu is open.
//
// Framing: given a radius around the world origin (the spawn ring and a margin for what lands on
// it) and the part of the screen the interface leaves free (a box of the screen layout), the view
// keeps the origin at the middle of that free area at any zoom, and until the player zooms it
// shows the whole circle inside it, following the window's size. The zoom's upper bound always
// lets the player zoom back out that far.

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class EventParam;
class RectTransform;
class SceneObject;
class SettingData;
struct CameraView;

class CameraController : public Component {
 public:
  // The bottom menu's height and the strip above it, in user-interface units.
  static constexpr float bottomMenuHeight = 960.0f;
  static constexpr float bottomMenuMargin = 200.0f;
  // World units framed beyond the spawn ring: an attacker standing on it and the loot it drops.
  static constexpr float framingMargin = 1.0f;

  struct Definition {
    CameraView* mainCamera = nullptr;      // required: the view it moves
    SettingData* settingData = nullptr;    // none: the zoom is not stored
    const SceneObject* bottomMenuBar = nullptr;  // the window whose opening glides the view up
    float MouseZoomSpeed = 10.0f;
    float TouchZoomSpeed = 0.005f;
    float ZoomMinBound = 3.0f;
    float ZoomMaxBound = 10.0f;
    float movementTime = 10.0f;
    float framedRadius = 0.0f;             // world units around the origin; 0: no framing
    const SceneObject* freeArea = nullptr;  // a box under the interface root; none: the whole screen
  };

  explicit CameraController(const Definition& definition);

  void Zoom(float deltaMagnitudeDiff, float speed);
  void HandleTouchInput();
  void HandleMouseInput();
  void OffsetCamera();

  // Bus handlers.
  void OnUiWindowOpened(const EventParam& param);
  void OnUiWindowClosed(const EventParam& param);
  void OnLoadSettings(const EventParam& param);

  // The orthographic size that shows the framed circle inside the free area (0 without framing),
  // and the largest size a zoom may reach.
  float FramingSize() const;
  float ZoomUpperBound() const;

  CameraView* mainCamera = nullptr;
  SettingData* settingData = nullptr;
  const SceneObject* bottomMenuBar = nullptr;
  float MouseZoomSpeed = 10.0f;
  float TouchZoomSpeed = 0.005f;
  float ZoomMinBound = 3.0f;
  float ZoomMaxBound = 10.0f;
  Vector3 originalCameraPosition{};
  Vector3 newCameraPosition{};
  Vector3 cameraScreenPosition{};
  Vector3 newCameraScreenPosition{};
  bool bottomMenuBarOpen = false;
  float ortographicSize = 5.0f;
  float movementTime = 10.0f;
  float framedRadius = 0.0f;
  const SceneObject* freeArea = nullptr;
  EventSubscriptions subscriptions;
  EventListener onUiWindowOpenedListener;
  EventListener onUiWindowClosedListener;
  EventListener onLoadSettingsListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  bool IsBottomMenuBar(const EventParam& param) const;
  void ReturnToOriginalPosition();
  // The free area's edges in pixels from the screen's bottom: {bottom, top}.
  Vector2 FreeAreaPixels() const;
  void Frame();

  bool framed = false;  // the view has been put on its framing at least once
};

}  // namespace redoubt
