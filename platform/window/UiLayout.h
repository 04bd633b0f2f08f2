#pragma once
// Where the widgets of the user interface are on screen, worked out afresh from their state:
// every active child of the interface's root object that holds toggles or buttons is a panel,
// shown as a column with its name as the title and one row per toggle or button (the widget
// object's name is its label). Panels stand side by side along the top of the screen; the text
// is as large as the widest label allows. A whole row is the widget's hit area.
// Pixels are from the top-left corner of the drawing area. This is a stand-in for real layouts.
// The window lays out every frame; an interface that has not changed since the last time
// (the same panels and widgets shown, the same names, the same screen) keeps its layout, so a
// steady frame allocates nothing here.

#include <string>
#include <vector>

#include "platform/Vector.h"

namespace redoubt {

class Button;
class SceneObject;
class Selectable;
class Toggle;

struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // Left and top edges are inside, right and bottom edges outside.
  bool Contains(Vector2 pixel) const {
    return pixel.x >= x && pixel.x < x + width && pixel.y >= y && pixel.y < y + height;
  }
};

struct UiWidgetBox {
  Toggle* toggle = nullptr;  // exactly one of toggle and button is set
  Button* button = nullptr;
  Selectable* widget = nullptr;
  std::vector<std::string> labelLines;
  PixelRect rect;   // the row: the hit area
  PixelRect box;    // a toggle's check box, a button's face
  PixelRect label;  // where the first label line starts
};

struct UiPanelBox {
  const SceneObject* object = nullptr;
  std::vector<std::string> titleLines;
  PixelRect rect;
  PixelRect titleRect;
  std::vector<UiWidgetBox> widgets;
};

class UiLayout {
 public:
  static constexpr int kMaxTextScale = 3;
  static constexpr float kMargin = 6.0f;
  static constexpr float kPadding = 4.0f;

  // Lays out the panels under root (nothing when root is null or inactive).
  void Build(const SceneObject* root, int screenWidth, int screenHeight);

  const std::vector<UiPanelBox>& Panels() const { return panels; }
  int TextScale() const { return textScale; }
  // The widget whose row holds the point, or nullptr.
  const UiWidgetBox* WidgetAt(Vector2 pixel) const;
  // Whether the point is on any panel (widgets, titles and the gaps between them).
  bool Covers(Vector2 pixel) const;
  // The row under the panels where the money amount is shown: a coin, then the amount. Taps
  // there still reach the battlefield (it is a display, not a widget).
  const PixelRect& MoneyArea() const { return moneyArea; }
  // The middle of the coin, where collected loot flies to.
  Vector2 CoinPoint() const;

 private:
  void LayOut(const SceneObject* root, int screenWidth, int screenHeight);
  void PlaceMoney(int screenWidth);

  std::vector<UiPanelBox> panels;
  int textScale = 1;
  PixelRect moneyArea;
  bool built = false;
  // Everything the last layout was worked out from, and the buffer the next check writes into.
  std::string inputs;
  std::string nextInputs;
};

}  // namespace redoubt
