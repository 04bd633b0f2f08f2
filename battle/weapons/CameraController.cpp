#include "battle/weapons/CameraController.h"

#include <algorithm>

#include "core/EventParam.h"
#include "platform/CameraView.h"
#include "platform/SceneObject.h"
#include "session/SettingData.h"

namespace redoubt {

CameraController::CameraController(const Definition& definition)
    : mainCamera(definition.mainCamera),
      settingData(definition.settingData),
      bottomMenuBar(definition.bottomMenuBar),
      MouseZoomSpeed(definition.MouseZoomSpeed),
      TouchZoomSpeed(definition.TouchZoomSpeed),
      ZoomMinBound(definition.ZoomMinBound),
      ZoomMaxBound(definition.ZoomMaxBound),
      movementTime(definition.movementTime) {}

void CameraController::OnCreated() {
  if (mainCamera) {
    originalCameraPosition = mainCamera->position;
    newCameraPosition = mainCamera->position;
    ortographicSize = mainCamera->orthographicSize;
  }
  subscriptions.Listen<&CameraController::OnUiWindowOpened>(Event::OnUiWindowOpened, onUiWindowOpenedListener, this);
  subscriptions.Listen<&CameraController::OnUiWindowClosed>(Event::OnUiWindowClosed, onUiWindowClosedListener, this);
  subscriptions.Listen<&CameraController::OnLoadSettings>(Event::OnLoadSettings, onLoadSettingsListener, this);
}

void CameraController::OnEnabled() { subscriptions.StartListening(); }

void CameraController::OnDisabled() { subscriptions.StopListening(); }

void CameraController::Update(float deltaTime) {
  if (!mainCamera) return;
  CameraView& view = *mainCamera;
  const float positionStep = std::clamp(movementTime * deltaTime, 0.0f, 1.0f);
  view.position = view.position + (newCameraPosition - view.position) * positionStep;
  const float sizeStep = std::clamp(movementTime * deltaTime, 0.0f, 1.0f);
  view.orthographicSize = view.orthographicSize + (ortographicSize - view.orthographicSize) * sizeStep;

  if (view.pointerOverUi[0] || view.pointerOverUi[1] || view.pointerOverUi[2]) return;
  if (view.touchSupported) {
    HandleTouchInput();
  } else {
    HandleMouseInput();
  }
}

void CameraController::HandleTouchInput() {
  const CameraView& view = *mainCamera;
  if (view.touchCount != 2) return;
  const Vector2 previous0 = view.touchPosition[0] - view.touchDelta[0];
  const Vector2 previous1 = view.touchPosition[1] - view.touchDelta[1];
  const float previousDistance = (previous0 - previous1).Length();
  const float currentDistance = (view.touchPosition[0] - view.touchPosition[1]).Length();
  Zoom(previousDistance - currentDistance, TouchZoomSpeed);
}

void CameraController::HandleMouseInput() {
  const float scroll = mainCamera->wheelScroll;
  if (scroll != 0.0f) Zoom(-scroll, MouseZoomSpeed);
}

void CameraController::Zoom(float deltaMagnitudeDiff, float speed) {
  if (bottomMenuBarOpen) return;
  ortographicSize = std::clamp(deltaMagnitudeDiff * speed + ortographicSize, ZoomMinBound, ZoomMaxBound);
  if (settingData) settingData->CameraZoom(ortographicSize);
}

void CameraController::OffsetCamera() {
  if (!mainCamera) return;
  const CameraView& view = *mainCamera;
  const float height = view.screenHeight;
  const float safeY = view.safeAreaY;
  const float safeHeight = view.safeAreaHeight;
  const float scale = view.uiScaleFactor;
  cameraScreenPosition = view.WorldToScreen(view.position);
  newCameraScreenPosition = {cameraScreenPosition.x,
                             (height - safeHeight - safeY + bottomMenuMargin * scale) +
                                 (safeHeight - bottomMenuMargin * scale - bottomMenuHeight * scale) * 0.5f,
                             cameraScreenPosition.z};
  const Vector3 world = view.ScreenToWorld(newCameraScreenPosition);
  newCameraPosition = {world.x - view.position.x, world.y - view.position.y, originalCameraPosition.z};
}

bool CameraController::IsBottomMenuBar(const EventParam& param) const {
  const auto* window = param.TryGet<SceneObject*>(0);
  return window && *window && *window == bottomMenuBar;
}

void CameraController::ReturnToOriginalPosition() {
  bottomMenuBarOpen = false;
  newCameraPosition = originalCameraPosition;
}

void CameraController::OnUiWindowOpened(const EventParam& param) {
  if (IsBottomMenuBar(param)) {
    bottomMenuBarOpen = true;
    OffsetCamera();
  } else {
    ReturnToOriginalPosition();
  }
}

void CameraController::OnUiWindowClosed(const EventParam& param) {
  if (IsBottomMenuBar(param)) ReturnToOriginalPosition();
}

void CameraController::OnLoadSettings(const EventParam&) {
  if (settingData) ortographicSize = settingData->CameraZoom();
}

}  // namespace redoubt
