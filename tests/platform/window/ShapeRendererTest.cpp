/*
 * Checks which shape renderers a scene reports for drawing: the enabled ones on active objects, in
 * creation order, kept apart from those of another scene and without those destroyed.
 */
#include "platform/ShapeRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Scene.h"

namespace redoubt {
namespace {

std::vector<ShapeRenderer*> Enabled(const Scene& scene) {
  std::vector<ShapeRenderer*> out{nullptr};  // filled afresh, whatever it held
  ShapeRenderer::EnabledIn(scene, out);
  return out;
}

TEST(ShapeRenderer, OnlyEnabledRenderersOfTheSceneAreDrawnAndDestroyedOnesLeaveTheList) {
  Scene scene;
  auto& a = scene.CreateObject("A").AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{1, 1}, Color::White());
  SceneObject& parent = scene.CreateObject("Parent");
  auto& b = scene.CreateObject("B", &parent).AddComponent<ShapeRenderer>();
  auto& c = scene.CreateObject("C").AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{1, 2}, Color::Black(), 5);
  EXPECT_EQ(Enabled(scene), (std::vector<ShapeRenderer*>{&a, &b, &c}));

  // Hiding the parent takes b out without touching b's own flag, so showing the parent again is
  // enough to bring b back, while c stays out by its own flag.
  parent.SetActive(false);
  c.SetEnabled(false);
  EXPECT_EQ(Enabled(scene), (std::vector<ShapeRenderer*>{&a}));
  parent.SetActive(true);
  EXPECT_EQ(Enabled(scene), (std::vector<ShapeRenderer*>{&a, &b}));

  {
    Scene other;
    auto& elsewhere = other.CreateObject("Other").AddComponent<ShapeRenderer>();
    EXPECT_EQ(Enabled(other), (std::vector<ShapeRenderer*>{&elsewhere}));
    EXPECT_EQ(Enabled(scene), (std::vector<ShapeRenderer*>{&a, &b}));
  }
  // A frame runs before the list is read again, so the test asks only that a is gone by then.
  scene.Destroy(a.Object());
  scene.RunFrame(0.0f);
  EXPECT_EQ(Enabled(scene), (std::vector<ShapeRenderer*>{&b}));
}

}  // namespace
}  // namespace redoubt
