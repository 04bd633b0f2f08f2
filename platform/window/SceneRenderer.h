#pragma once
// Draws one frame of the scene: the battlefield's shape renderers through the world view,
// lowest sorting order first, the labels over the battlefield.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/window/PixelRect.h"

namespace redoubt {

class Image;
class Renderer2D;
class Scene;
class SceneObject;
class ShapeRenderer;
class Text;
class WorldView;

// A label over the battlefield as the last frame drew it.
struct DrawnWorldText {
  const Text* text = nullptr;
  PixelRect box;              // the runs, centred on the label's world position
  float pixelsPerUnit = 0.0f; // pixels per text unit: the view's zoom times the label's own scale
  const Image* icon = nullptr;  // drawn left of the text, with its shadow, when there is one
  PixelRect iconBox;
};

class SceneRenderer {
 public:
  Color background{0.05f, 0.07f, 0.09f, 1.0f};

  // Draws the battlefield's shapes, icons and labels in the colour-blind palette (see
  // ColourBlindPalette.h) while on.
  void SetColourBlindPalette(bool on) { colourBlind = on; }
  // Labels over the battlefield are drawn this many times their size (the player's text size).
  void SetTextScale(float value) { textScale = value > 0.0f ? value : 1.0f; }

  void DrawWorld(const Scene& scene, const WorldView& view, Renderer2D& renderer);
  // The labels over the battlefield: every active Text in root's tree (root included), centred
  // on its object's world position in its own colours, sized in its own units (its layer's
  // scale turns them into world units), with the icon it shows. Several roots may be drawn in
  // one frame; DrawWorld starts the frame's list afresh.
  void DrawWorldTexts(const SceneObject* root, const WorldView& view, Renderer2D& renderer);
  // What DrawWorldTexts drew since the last DrawWorld, in drawing order.
  const std::vector<DrawnWorldText>& WorldTexts() const { return worldTexts; }
  // A money row in area: a coin at its left end, then the amount as the game formats it. The
  // window shows it until the interface has a money display of its own.
  void DrawMoney(const PixelRect& area, std::string_view amount, Renderer2D& renderer) const;
  // The middle of the row's coin.
  static Vector2 CoinPoint(const PixelRect& area) { return {area.x + area.height / 2, area.y + area.height / 2}; }

 private:
  struct Drawn {
    int sortingOrder;
    std::size_t position;  // in the scene's order, which breaks ties
    const ShapeRenderer* shape;
  };
  // Both reused every frame: a steady frame draws without allocating.
  std::vector<ShapeRenderer*> shapes;
  std::vector<Drawn> drawOrder;
  std::vector<Vector2> rim;
  std::vector<DrawnWorldText> worldTexts;
  bool colourBlind = false;
  float textScale = 1.0f;
};

}  // namespace redoubt
