/*
 * Keeps a scroll position and a handle to the content, with the single-axis setters going through
 * the same clamp and change check.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"

namespace redoubt {

void ScrollView::SetContent(SceneObject* value) { content = value == nullptr ? ObjectHandle() : value->Handle(); }

void ScrollView::SetNormalizedPosition(Vector2 value) {
  // Tested before clamping, since std::clamp would let a NaN through.
  const Vector2 clamped{std::isnan(value.x) ? position.x : std::clamp(value.x, 0.0f, 1.0f),
                        std::isnan(value.y) ? position.y : std::clamp(value.y, 0.0f, 1.0f)};
  if (clamped == position) return;
  position = clamped;
  onValueChanged.Invoke(position);
}

}  // namespace redoubt
