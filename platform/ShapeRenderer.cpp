#include "platform/ShapeRenderer.h"

#include <cstddef>

namespace redoubt {

namespace {

// Every enabled renderer of every scene, in the order they were enabled. A renderer that is
// disabled leaves a hole (it is always disabled before it is destroyed, so no dead pointer is
// kept); the holes are closed up, order kept, once they are as many as the renderers, so a
// battlefield where hundreds of shots come and go never walks the whole list per shot.
struct EnabledList {
  std::vector<ShapeRenderer*> renderers;
  std::size_t holes = 0;
};

EnabledList& EnabledRenderers() {
  static EnabledList list;
  return list;
}

}  // namespace

void ShapeRenderer::EnabledIn(const Scene& scene, std::vector<ShapeRenderer*>& out) {
  out.clear();
  for (ShapeRenderer* renderer : EnabledRenderers().renderers) {
    if (renderer != nullptr && &renderer->GetScene() == &scene) out.push_back(renderer);
  }
}

void ShapeRenderer::OnEnabled() {
  EnabledList& list = EnabledRenderers();
  enabledIndex = list.renderers.size();
  list.renderers.push_back(this);
}

void ShapeRenderer::OnDisabled() {
  EnabledList& list = EnabledRenderers();
  if (enabledIndex >= list.renderers.size() || list.renderers[enabledIndex] != this) return;
  list.renderers[enabledIndex] = nullptr;
  ++list.holes;
  if (2 * list.holes < list.renderers.size()) return;
  std::size_t kept = 0;
  for (ShapeRenderer* renderer : list.renderers) {
    if (renderer == nullptr) continue;
    renderer->enabledIndex = kept;
    list.renderers[kept++] = renderer;
  }
  list.renderers.resize(kept);
  list.holes = 0;
}

}  // namespace redoubt
