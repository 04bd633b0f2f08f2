/*
 * Steers a camera view by keeping a target position and a target size and moving the view part of
 * the way to both in each Update. Frame recomputes the targets first, then the glide runs, and
 * input comes last, so a zoom shows from the next frame on. Window events change only the position
 * target and the bottomMenuBarOpen flag, which in turn stops Zoom and keeps Frame from replacing
 * the menu's offset. The settings hold the chosen size and whether the player has zoomed, which
 * decides if framing may still set the size.
 */
#include "battle/weapons/CameraController.h"

#include <algorithm>

#include "core/EventParam.h"
#include "platform/CameraView.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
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
      movementTime(definition.movementTime),
      framedRadius(definition.framedRadius),
      freeArea(definition.freeArea) {}

void CameraController::OnCreated() {
  // The targets start at the view's authored values, so without framing the first Update has
  // nothing to glide to.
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

// Needs mainCamera set; both callers make sure of it. Without a box, a positive scale or a
// positive height, the result is the whole safe area. Example: safe area 0 to 1920 and scale 2
// give a root height of 960; a box from 100 to 760 then yields top 1920 - 200 = 1720 and bottom
// 1920 - 1520 = 400.
Vector2 CameraController::FreeAreaPixels() const {
  const CameraView& view = *mainCamera;
  const float bottom = view.safeAreaY;
  const float top = view.safeAreaY + view.safeAreaHeight;
  const RectTransform* box = freeArea ? freeArea->GetComponent<RectTransform>() : nullptr;
  const float scale = view.uiScaleFactor;
  if (!box || scale <= 0.0f) return {bottom, top};
  // The interface root stretches over the safe area; its boxes count y down from its top edge.
  const float rootHeight = view.safeAreaHeight / scale;
  const float boxTop = box->anchorMin.y * rootHeight + box->offsetMin.y;
  const float boxBottom = box->anchorMax.y * rootHeight + box->offsetMax.y;
  const float freeTop = top - boxTop * scale;
  const float freeBottom = top - boxBottom * scale;
  if (freeTop <= freeBottom) return {bottom, top};
  return {freeBottom, freeTop};
}

float CameraController::FramingSize() const {
  if (!mainCamera || framedRadius <= 0.0f) return 0.0f;
  const CameraView& view = *mainCamera;
  const Vector2 free = FreeAreaPixels();
  const float freeHeight = free.y - free.x;
  const float side = std::min(view.screenWidth, freeHeight);
  if (side <= 0.0f || view.screenHeight <= 0.0f) return 0.0f;
  // The circle's diameter spans the free area's shorter side: 2r x (H / 2size) = side.
  return framedRadius * view.screenHeight / side;
}

float CameraController::ZoomUpperBound() const { return std::max(ZoomMaxBound, FramingSize()); }

void CameraController::Frame() {
  const float size = FramingSize();
  // A positive size also proves that mainCamera is set, which the lines below rely on.
  if (size <= 0.0f) return;
  CameraView& view = *mainCamera;
  if (!(settingData && settingData->CameraZoomSet())) ortographicSize = size;
  // The origin sits at the free area's middle: the view looks that far from it, in world units
  // at the size it glides to.
  const Vector2 free = FreeAreaPixels();
  // Free from 400 to 1800 on a 1920 px screen: the middle, 1100, lies 140 px above the centre. At
  // size 9.6 a pixel is 0.01 units, so the view looks at y = -1.4 and the origin appears 140 px
  // higher.
  const float pixelsOff = (free.x + free.y) * 0.5f - view.screenHeight * 0.5f;
  const float unitsPerPixel = 2.0f * ortographicSize / view.screenHeight;
  const float lookY = -pixelsOff * unitsPerPixel;
  originalCameraPosition.y = lookY;
  // While the menu is open only the position to return to is updated; the offset target stays.
  if (!bottomMenuBarOpen) newCameraPosition = originalCameraPosition;
  if (!framed) {
    // The first frame starts on the framing instead of gliding to it from the authored size.
    framed = true;
    view.position = newCameraPosition;
    view.orthographicSize = ortographicSize;
  }
}

void CameraController::Update(float deltaTime) {
  if (!mainCamera) return;
  Frame();
  CameraView& view = *mainCamera;
  // movementTime acts as a rate: at 10 and a 0.02 s frame, a fifth of the remaining gap closes.
  // The clamp makes frames of 0.1 s or longer land on the target instead of overshooting.
  const float positionStep = std::clamp(movementTime * deltaTime, 0.0f, 1.0f);
  view.position = view.position + (newCameraPosition - view.position) * positionStep;
  const float sizeStep = std::clamp(movementTime * deltaTime, 0.0f, 1.0f);
  view.orthographicSize = view.orthographicSize + (ortographicSize - view.orthographicSize) * sizeStep;

  // Interface input blocks only zooming; the glide above has already run.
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
  // Fingers moving apart give a negative difference and zoom in. Closing from 400 to 300 px gives
  // 100 * 0.005 = 0.5 more size.
  Zoom(previousDistance - currentDistance, TouchZoomSpeed);
}

void CameraController::HandleMouseInput() {
  const float scroll = mainCamera->wheelScroll;
  if (scroll != 0.0f) Zoom(-scroll, MouseZoomSpeed);
}

void CameraController::Zoom(float deltaMagnitudeDiff, float speed) {
  if (bottomMenuBarOpen) return;
  // std::clamp needs ZoomMinBound to be no greater than the upper bound.
  ortographicSize = std::clamp(deltaMagnitudeDiff * speed + ortographicSize, ZoomMinBound, ZoomUpperBound());
  if (settingData) {
    settingData->CameraZoom(ortographicSize);
    // From here on Frame leaves the size to the player.
    if (framedRadius > 0.0f) settingData->CameraZoomSet(true);
  }
}

void CameraController::OffsetCamera() {
  if (!mainCamera) return;
  const CameraView& view = *mainCamera;
  const float height = view.screenHeight;
  const float safeY = view.safeAreaY;
  const float safeHeight = view.safeAreaHeight;
  const float scale = view.uiScaleFactor;
  cameraScreenPosition = view.WorldToScreen(view.position);
  // On a 1920 px screen that is all safe area, at scale 1, y is 200 + (1920 - 200 - 960) / 2 =
  // 580. The depth is kept for the conversion back to world space.
  newCameraScreenPosition = {cameraScreenPosition.x,
                             (height - safeHeight - safeY + bottomMenuMargin * scale) +
                                 (safeHeight - bottomMenuMargin * scale - bottomMenuHeight * scale) * 0.5f,
                             cameraScreenPosition.z};
  const Vector3 world = view.ScreenToWorld(newCameraScreenPosition);
  newCameraPosition = {world.x - view.position.x, world.y - view.position.y, originalCameraPosition.z};
}

bool CameraController::IsBottomMenuBar(const EventParam& param) const {
  const auto* window = param.TryGet<SceneObject*>(0);
  // The null check keeps an empty payload from matching when bottomMenuBar is unset.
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
    // Opening any other window also ends the menu offset and allows zooming again.
    ReturnToOriginalPosition();
  }
}

void CameraController::OnUiWindowClosed(const EventParam& param) {
  if (IsBottomMenuBar(param)) ReturnToOriginalPosition();
}

void CameraController::OnLoadSettings(const EventParam&) {
  if (!settingData) return;
  // Until the player zooms, a framed view keeps its framing over the stored size.
  if (framedRadius > 0.0f && !settingData->CameraZoomSet()) return;
  // Only the target changes; Update glides the view to it.
  ortographicSize = settingData->CameraZoom();
}

}  // namespace redoubt
