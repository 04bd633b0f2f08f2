#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Text.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/SoftwareCanvas.h"
#include "platform/window/WorldView.h"

namespace redoubt {
namespace {

// A 100 x 100 canvas showing ten pixels per world unit, the world origin at pixel (50, 50).
class ShapeDrawing : public ::testing::Test {
 protected:
  ShapeDrawing() {
    view.orthographicSize = 5.0f;
    view.screenWidth = 100;
    view.screenHeight = 100;
    drawer.background = Color::Black();
  }

  void SetUp() override {
    if (!canvas.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
  }

  bool Lit(int x, int y) const { return canvas.Pixel(x, y).r > 128; }

  Scene scene;
  SoftwareCanvas canvas{100, 100};
  WorldView view;
  SceneRenderer drawer;
};

struct ShapeCase {
  const char* name;
  ShapeKind kind;
  float rotation;
  Vector3 scale;
  std::vector<std::pair<int, int>> inside;
  std::vector<std::pair<int, int>> outside;
};

// Each shape is 8 units across (a 40-pixel reach from the centre), its first point along the
// object's facing. The outside points sit where a circle of the same size would be lit, or
// where a wrongly turned shape would be.
TEST_F(ShapeDrawing, PointedShapesCoverTheirOwnOutlineAlongTheObjectsFacing) {
  const std::vector<ShapeCase> cases = {
      {"triangle facing +x", ShapeKind::Triangle, 0.0f, {1, 1, 1}, {{86, 50}, {35, 50}, {40, 30}}, {{25, 50}, {80, 30}, {50, 12}}},
      {"triangle facing up", ShapeKind::Triangle, 90.0f, {1, 1, 1}, {{50, 14}, {50, 65}}, {{50, 75}, {88, 50}, {12, 50}}},
      {"triangle stretched along its facing", ShapeKind::Triangle, 0.0f, {1.5f, 1, 1}, {{106 - 10, 50}}, {{50 - 35, 50}}},
      {"diamond, narrow across", ShapeKind::Diamond, 0.0f, {1, 1, 1}, {{88, 50}, {12, 50}, {50, 30}, {50, 70}}, {{50, 22}, {50, 78}, {75, 30}}},
      {"diamond turned", ShapeKind::Diamond, 90.0f, {1, 1, 1}, {{50, 15}, {50, 85}, {30, 50}}, {{22, 50}, {78, 50}}},
      {"hexagon with a point ahead", ShapeKind::Hexagon, 0.0f, {1, 1, 1}, {{88, 50}, {50, 18}, {50, 82}}, {{50, 13}, {50, 87}, {82, 22}}},
      {"star", ShapeKind::Star, 0.0f, {1, 1, 1}, {{87, 50}, {61, 17}, {60, 43}}, {{70, 35}, {25, 50}, {50, 20}}},
  };
  for (const ShapeCase& shapeCase : cases) {
    SCOPED_TRACE(shapeCase.name);
    SceneObject& object = scene.CreateObject(shapeCase.name);
    object.SetLocalRotation(shapeCase.rotation);
    object.SetLocalScale(shapeCase.scale);
    object.AddComponent<ShapeRenderer>(shapeCase.kind, Vector2{8.0f, 8.0f}, Color::White());
    drawer.DrawWorld(scene, view, canvas.Draw());
    for (auto [x, y] : shapeCase.inside) EXPECT_TRUE(Lit(x, y)) << "(" << x << ", " << y << ") should be covered";
    for (auto [x, y] : shapeCase.outside) EXPECT_FALSE(Lit(x, y)) << "(" << x << ", " << y << ") should be clear";
    scene.Destroy(object);
    scene.RunFrame(0.0f);
  }
}

TEST_F(ShapeDrawing, APointedShapeFollowsItsObjectsPositionAndOffset) {
  SceneObject& object = scene.CreateObject("Moved");
  object.SetLocalPosition({2.0f, 1.0f, 0.0f});
  auto& star = object.AddComponent<ShapeRenderer>(ShapeKind::Hexagon, Vector2{2.0f, 2.0f}, Color::White());
  star.offset = {1.0f, 0.0f};
  drawer.DrawWorld(scene, view, canvas.Draw());
  // Centre at world (3, 1): pixel (80, 40), reaching 10 pixels.
  EXPECT_TRUE(Lit(80, 40));
  EXPECT_TRUE(Lit(88, 40));
  EXPECT_FALSE(Lit(70 - 2, 40));
  EXPECT_FALSE(Lit(50, 50));
}

// Shapes whose middle lies beyond the canvas are left out only when no part of them reaches in.
TEST_F(ShapeDrawing, ShapesCentredOffTheCanvasStillShowWhatReachesIn) {
  struct Case {
    const char* name;
    ShapeKind kind;
    Vector2 size;
    Vector3 position;
    float scale;
    int litX, litY;
  };
  const Case cases[] = {
      {"circle beyond the left edge", ShapeKind::Circle, {2.0f, 2.0f}, {-5.5f, 0.0f, 0.0f}, 1.0f, 2, 50},
      {"ring scaled up beyond the right edge", ShapeKind::Ring, {2.0f, 2.0f}, {7.0f, 0.0f, 0.0f}, 3.0f, 97, 50},
      {"box reaching in by its height", ShapeKind::Box, {0.4f, 12.0f}, {0.0f, 6.5f, 0.0f}, 1.0f, 50, 40},
      {"star beyond the bottom edge", ShapeKind::Star, {3.0f, 3.0f}, {0.0f, -6.0f, 0.0f}, 1.0f, 50, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = scene.CreateObject(c.name);
    object.SetLocalPosition(c.position);
    object.SetLocalScale({c.scale, c.scale, 1.0f});
    if (c.kind == ShapeKind::Star) object.SetLocalRotation(90.0f);  // a point towards the canvas
    auto& shape = object.AddComponent<ShapeRenderer>(c.kind, c.size, Color::White());
    shape.thickness = 0.5f;
    drawer.DrawWorld(scene, view, canvas.Draw());
    EXPECT_TRUE(Lit(c.litX, c.litY));
    scene.Destroy(object);
    scene.RunFrame(0.0f);
  }
}

// The columns and rows holding lit pixels.
struct LitBox {
  int left = 1000, top = 1000, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

LitBox LitPixels(const SoftwareCanvas& canvas) {
  LitBox box;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.Pixel(x, y).g < 128) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// A bar 8 units long and 1 high: 80 pixels from x = 10 to 90. Segmented, every 0.19 units
// (1.9 pixels) a third of it is dark, so along its middle light and dark alternate all the
// way; a solid bar of the same colour is light throughout.
TEST_F(ShapeDrawing, ASegmentedBarIsNotchedAlongItsLengthAndASolidOneIsNot) {
  SceneObject& bar = scene.CreateObject("Bar");
  auto& shape = bar.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{8.0f, 1.0f}, Color::White());
  const auto darkRuns = [&] {
    canvas.Draw().Clear(Color::Black());
    drawer.DrawWorld(scene, view, canvas.Draw());
    int changes = 0;
    for (int x = 12; x < 88; ++x) changes += Lit(x, 50) != Lit(x + 1, 50) ? 1 : 0;
    return changes;
  };
  EXPECT_EQ(darkRuns(), 0) << "solid";
  shape.pattern = ShapePattern::Segmented;
  // 76 pixels of 1.9-pixel segments: some 40 notches, each a change into and out of the dark.
  EXPECT_GT(darkRuns(), 40) << "segmented";
}

TEST_F(ShapeDrawing, LabelsOverTheBattlefieldAreCentredOnTheirObjectsAndOnlyActiveOnesShow) {
  SceneObject& labels = scene.CreateObject("Labels");
  // Labels are sized in their layer's units: a size of 36 is 1.8 world units here, 18 pixels.
  labels.SetLocalScale({0.05f, 0.05f, 1.0f});
  SceneObject& boss = scene.CreateObject("Boss Label", &labels);
  boss.SetPosition({2.0f, -1.0f, 0.0f});
  auto& name = boss.AddComponent<Text>("WW");
  name.SetColor(Color::White());
  SceneObject& hidden = scene.CreateObject("Hidden Label", &labels);
  hidden.AddComponent<Text>("HIDDEN").SetColor(Color::White());
  hidden.SetActive(false);
  scene.CreateObject("Elsewhere").AddComponent<Text>("OUTSIDE").SetColor(Color::White());

  drawer.DrawWorldTexts(&labels, view, canvas.Draw());
  const LitBox box = LitPixels(canvas);
  ASSERT_FALSE(box.Empty());
  // World (2, -1) is pixel (70, 60); the letters' middle sits there within a pixel or two.
  EXPECT_NEAR((box.left + box.right) / 2.0, 70.0, 2.0);
  EXPECT_NEAR((box.top + box.bottom) / 2.0, 60.0, 2.0);
  // Two letters of 18 pixels, nothing of the longer hidden or outside texts (which would be
  // three times as wide).
  EXPECT_LE(box.right - box.left + 1, 40);

  name.SetText("WW\nWW");
  canvas.Draw().Clear(Color::Black());
  drawer.DrawWorldTexts(&labels, view, canvas.Draw());
  const LitBox twoLines = LitPixels(canvas);
  EXPECT_NEAR((twoLines.top + twoLines.bottom) / 2.0, 60.0, 2.0);
  EXPECT_GT(twoLines.bottom - twoLines.top, box.bottom - box.top + 10);
}

// The player's text size reaches the labels over the field: at 150 % a size-36 name is drawn
// at 27 pixels here instead of 18, as wide again by half.
TEST_F(ShapeDrawing, LabelsOverTheBattlefieldFollowTheTextSize) {
  SceneObject& labels = scene.CreateObject("Labels");
  labels.SetLocalScale({0.05f, 0.05f, 1.0f});
  scene.CreateObject("Boss Label", &labels).AddComponent<Text>("WW").SetColor(Color::White());
  const auto drawnAt = [&](float scale) {
    drawer.SetTextScale(scale);
    drawer.DrawWorld(scene, view, canvas.Draw());  // starts the frame's list of labels afresh
    drawer.DrawWorldTexts(&labels, view, canvas.Draw());
    EXPECT_EQ(drawer.WorldTexts().size(), 1u);
    return drawer.WorldTexts().empty() ? DrawnWorldText{} : drawer.WorldTexts().front();
  };
  const DrawnWorldText usual = drawnAt(1.0f);
  const DrawnWorldText larger = drawnAt(1.5f);
  EXPECT_NEAR(usual.pixelsPerUnit, 0.5f, 1e-4f);
  EXPECT_NEAR(larger.pixelsPerUnit, 0.75f, 1e-4f);
  EXPECT_NEAR(larger.box.width, usual.box.width * 1.5f, 2.0f);
}

}  // namespace
}  // namespace redoubt
