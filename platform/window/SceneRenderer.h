#pragma once
// Draws one frame of the scene: the battlefield's shape renderers through the world view,
// lowest sorting order first, then the user-interface panels on top.

#include <cstddef>
#include <vector>

#include "platform/Color.h"

namespace redoubt {

class Renderer2D;
class Scene;
class ShapeRenderer;
class UiLayout;
class WorldView;

class SceneRenderer {
 public:
  Color background{0.05f, 0.07f, 0.09f, 1.0f};

  void DrawWorld(const Scene& scene, const WorldView& view, Renderer2D& renderer);
  void DrawUi(const UiLayout& layout, Renderer2D& renderer) const;

 private:
  struct Drawn {
    int sortingOrder;
    std::size_t position;  // in the scene's order, which breaks ties
    const ShapeRenderer* shape;
  };
  // Both reused every frame: a steady frame draws without allocating.
  std::vector<ShapeRenderer*> shapes;
  std::vector<Drawn> drawOrder;
};

}  // namespace redoubt
