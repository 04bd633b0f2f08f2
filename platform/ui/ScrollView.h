#pragma once
// A scrolling view over a content object. The scroll position is normalised per axis:
// horizontal 0 shows the left edge, vertical 1 shows the top. Positions are clamped to 0 to 1;
// a coordinate that is not a number is ignored. The value-change handlers run when it moves.

#include "platform/Component.h"
#include "platform/HandlerList.h"
#include "platform/ObjectHandle.h"
#include "platform/Vector.h"

namespace redoubt {

class SceneObject;

class ScrollView : public Component {
 public:
  HandlerList<Vector2> onValueChanged;

  // The content object, or nullptr when none is set or it has been destroyed.
  SceneObject* Content() const { return content.Get(); }
  void SetContent(SceneObject* value);
  bool Horizontal() const { return horizontal; }
  void SetHorizontal(bool value) { horizontal = value; }
  bool Vertical() const { return vertical; }
  void SetVertical(bool value) { vertical = value; }

  Vector2 NormalizedPosition() const { return position; }
  void SetNormalizedPosition(Vector2 value);
  float HorizontalNormalizedPosition() const { return position.x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, position.y}); }
  float VerticalNormalizedPosition() const { return position.y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({position.x, value}); }

 private:
  ObjectHandle content;
  bool horizontal = false;
  bool vertical = true;
  Vector2 position{0.0f, 1.0f};
};

}  // namespace redoubt
