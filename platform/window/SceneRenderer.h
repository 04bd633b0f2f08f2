#pragma once
// Draws one frame of the scene: the battlefield's shape renderers through the world view,
// lowest sorting order first, then the user-interface panels on top.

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
  std::vector<ShapeRenderer*> shapes;  // reused every frame
};

}  // namespace redoubt
