#pragma once
// Where an interface object sits on screen and how its own box looks. The interface is laid out
// in interface units on a portrait reference screen of kReferenceWidth x kReferenceHeight; the
// window scales the units to its pixels (the same factor on both axes, chosen so the reference
// screen fits the safe area) and stretches the root over the whole safe area.
//
// The box: anchors are fractions of the parent's box, x from the left edge, y from the top edge;
// offsets are interface units added to the anchored corners. So anchorMin (0, 0) and anchorMax
// (1, 1) with zero offsets fill the parent; anchorMin = anchorMax = (0.5, 1) with offsetMin
// (-200, -120) and offsetMax (200, 0) is a 400 x 120 box centred on the parent's bottom edge,
// above it.
//
// In a parent with a LayoutGroup the group places its active children one after the other along
// its direction, spacing apart, after its padding: a child keeps its size along that direction
// (offsetMax - offsetMin, or preferredSize when that is above 0) and uses its anchors and
// offsets across it. A group with fitContent grows along its direction to hold its children
// (the content of a scroll view).
//
// An interface object without this component fills its parent's box.

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

// How the window draws a widget on the object (a button, a toggle, a slider).
enum class WidgetLook {
  Automatic,  // a button's face, a toggle's check box before its label, a slider's track
  Tab,        // a toggle drawn as a tab: the whole box, lit while on
  Plain,      // nothing beyond the object's own background, images and texts
};

class RectTransform : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  RectTransform() = default;
  RectTransform(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {})
      : anchorMin(anchorMin), anchorMax(anchorMax), offsetMin(offsetMin), offsetMax(offsetMax) {}

  Vector2 anchorMin{0.0f, 0.0f};
  Vector2 anchorMax{1.0f, 1.0f};
  Vector2 offsetMin{};  // added to the top-left corner
  Vector2 offsetMax{};  // added to the bottom-right corner

  // In a layout group: the size along the group's direction; 0 takes offsetMax - offsetMin.
  float preferredSize = 0.0f;
  // A LayoutGroup on this object grows the box to hold the children.
  bool fitContent = false;
  // Space inside the box before a layout group's first child and around its children.
  float padding = 0.0f;

  // The box's own look: a fill (alpha 0: none) with rounded corners, and an outline.
  Color background{0.0f, 0.0f, 0.0f, 0.0f};
  float cornerRadius = 0.0f;
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;
  WidgetLook look = WidgetLook::Automatic;
  // Children are drawn and hit only inside the box (scroll views always clip).
  bool clipChildren = false;
  // A press on the box stops here: it does not reach the battlefield (or what lies under it).
  // Boxes with a background, widgets and scroll views block on their own.
  bool blocksPointer = false;
};

}  // namespace redoubt
