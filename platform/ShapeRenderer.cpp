#include "platform/ShapeRenderer.h"

#include <algorithm>

namespace redoubt {

namespace {

// Every enabled renderer of every scene; a renderer leaves it when disabled, which always
// happens before it is destroyed, so the list never holds a dead pointer.
std::vector<ShapeRenderer*>& EnabledRenderers() {
  static std::vector<ShapeRenderer*> renderers;
  return renderers;
}

}  // namespace

void ShapeRenderer::EnabledIn(const Scene& scene, std::vector<ShapeRenderer*>& out) {
  out.clear();
  for (ShapeRenderer* renderer : EnabledRenderers()) {
    if (&renderer->GetScene() == &scene) out.push_back(renderer);
  }
}

void ShapeRenderer::OnEnabled() { EnabledRenderers().push_back(this); }

void ShapeRenderer::OnDisabled() { std::erase(EnabledRenderers(), this); }

}  // namespace redoubt
