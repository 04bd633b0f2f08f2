#include "platform/window/Renderer2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/SoftwareCanvas.h"

namespace redoubt {
namespace {

class ShapePrimitives : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!canvas.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
    canvas.Draw().Clear(Color::Black());
  }

  SoftwareCanvas canvas{160, 120};
};

// How far the point lies outside the rounded rectangle (negative inside), measured from the
// shape itself rather than from any way of cutting it into triangles.
float SignedDistance(const PixelRect& rect, float radius, float px, float py) {
  const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  const float qx = std::fabs(px - (rect.x + rect.width / 2)) - (rect.width / 2 - r);
  const float qy = std::fabs(py - (rect.y + rect.height / 2)) - (rect.height / 2 - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Rounded boxes, solid and see-through, at whole and fractional places: every pixel more than a
// pixel and a half from the edge shows the box's colour exactly once (no seam left open or
// covered twice where the pieces of the box meet), and no pixel that far outside is touched.
TEST_F(ShapePrimitives, ARoundedBoxCoversItsShapeOnceWithoutSeams) {
  struct Case {
    const char* name;
    PixelRect rect;
    float radius;
  };
  const Case cases[] = {
      {"a button", {10.0f, 10.0f, 120.0f, 40.0f}, 12.0f},
      {"fractional place and size", {10.4f, 20.7f, 97.3f, 61.6f}, 9.5f},
      {"radius held to half the shorter side", {20.0f, 30.0f, 100.0f, 30.0f}, 80.0f},
      {"a small radius", {5.5f, 5.5f, 60.0f, 60.0f}, 2.0f},
      {"a tall pill", {60.25f, 4.75f, 22.0f, 110.0f}, 11.0f},
  };
  const Color colours[] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.5f}};
  for (const Case& c : cases) {
    for (const Color colour : colours) {
      SCOPED_TRACE(std::string(c.name) + (colour.a < 1.0f ? ", see-through" : ", solid"));
      canvas.Draw().Clear(Color::Black());
      canvas.Draw().FillRoundedRect(c.rect, c.radius, colour);
      const int expected = static_cast<int>(std::lround(255.0f * colour.a));
      int wrong = 0;
      for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
          const float px = static_cast<float>(x) + 0.5f;
          const float py = static_cast<float>(y) + 0.5f;
          const float distance = SignedDistance(c.rect, c.radius, px, py);
          if (std::fabs(distance) <= 1.5f) continue;
          const int shown = canvas.Pixel(x, y).g;
          const int want = distance < 0.0f ? expected : 0;
          if (std::abs(shown - want) > 1 && wrong++ < 5) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows " << shown << ", not " << want;
          }
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// Round shapes much larger than the canvas, partly in view, cover what they reach exactly as a
// shape measured from its centre would.
TEST_F(ShapePrimitives, HugeRoundShapesShowTheirPartInView) {
  struct Case {
    const char* name;
    Vector2 centre;
    float outer;
    float thickness;  // 0: a full disc
  };
  const Case cases[] = {
      {"disc from beyond the left edge", {-150.0f, 60.0f}, 200.0f, 0.0f},
      {"ring around the whole canvas", {80.0f, 60.0f}, 300.0f, 20.0f},
      {"ring crossing the canvas", {80.0f, 400.0f}, 360.0f, 15.0f},
      {"ring from beyond the top", {30.0f, -250.0f}, 320.0f, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.Draw().Clear(Color::Black());
    if (c.thickness > 0.0f) {
      canvas.Draw().Ring(c.centre, c.outer, c.thickness, Color::White());
    } else {
      canvas.Draw().FillCircle(c.centre, c.outer, Color::White());
    }
    int wrong = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        const float distance = std::hypot(static_cast<float>(x) + 0.5f - c.centre.x, static_cast<float>(y) + 0.5f - c.centre.y);
        const float inner = c.thickness > 0.0f ? c.outer - c.thickness : -1e9f;
        // The rim is a polygon: its sides fall up to a few pixels inside the true circle.
        if (std::fabs(distance - c.outer) < 3.0f || std::fabs(distance - inner) < 3.0f) continue;
        const bool covered = distance < c.outer && distance > inner;
        if ((canvas.Pixel(x, y).g > 128) != covered && wrong++ < 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << (covered ? "missing" : "lit");
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A clip from a box the layout placed far off (its edges beyond the int range, or no number)
// still shows exactly the part of the canvas it covers.
TEST_F(ShapePrimitives, AClipFarBeyondTheCanvasShowsThePartItCovers) {
  struct Case {
    const char* name;
    PixelRect clip;
    int top, bottom;  // the rows shown, across the whole width; top == bottom: none
  };
  const Case cases[] = {
      {"edges beyond the int range both ways", {-3.0e9f, 10.0f, 6.0e9f, 20.0f}, 10, 30},
      {"edges far beyond a float's pixels", {-1.0e30f, 40.0f, 3.0e38f, 50.0f}, 40, 90},
      {"edges at the ends of the float range", {-3.0e38f, 100.0f, 3.4e38f, 1.0e30f}, 100, 120},
      {"a box entirely far off", {5.0e9f, 0.0f, 10.0f, 120.0f}, 0, 0},
      {"no number at all", {std::nanf(""), 0.0f, 100.0f, 120.0f}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer2D& draw = canvas.Draw();
    draw.Clear(Color::Black());
    draw.SetClip(&c.clip);
    draw.FillRect({0.0f, 0.0f, 160.0f, 120.0f}, Color::White());
    draw.SetClip(nullptr);
    int wrong = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        const bool shown = y >= c.top && y < c.bottom;
        if ((canvas.Pixel(x, y).g > 128) != shown && wrong++ < 3) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << (shown ? "missing" : "lit");
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Solid shapes are filled without blending; a see-through one drawn after them must blend
// again, whichever primitive draws it.
TEST_F(ShapePrimitives, SeeThroughShapesBlendAfterSolidOnes) {
  Renderer2D& draw = canvas.Draw();
  const Color solid{1.0f, 0.0f, 0.0f, 1.0f};
  const Color seeThrough{0.0f, 0.0f, 1.0f, 0.5f};
  const Vector2 quad[4] = {{60, 40}, {100, 40}, {100, 80}, {60, 80}};
  const Vector2 rim[4] = {{80, 30}, {110, 60}, {80, 90}, {50, 60}};
  struct Primitive {
    const char* name;
    std::function<void(Color)> fill;
    int x, y;  // a pixel the shape covers
  };
  const std::vector<Primitive> primitives = {
      {"FillRect", [&](Color c) { draw.FillRect({60, 40, 40, 40}, c); }, 80, 60},
      {"FillCircle", [&](Color c) { draw.FillCircle({80, 60}, 25, c); }, 80, 60},
      {"Ring", [&](Color c) { draw.Ring({80, 80}, 25, 10, c); }, 80, 60},
      {"FillQuad", [&](Color c) { draw.FillQuad(quad, c); }, 80, 60},
      {"FillFan", [&](Color c) { draw.FillFan({80, 60}, rim, c); }, 80, 60},
      {"FillRoundedRect", [&](Color c) { draw.FillRoundedRect({55, 35, 50, 50}, 8, c); }, 80, 60},
      {"OutlineRoundedRect", [&](Color c) { draw.OutlineRoundedRect({55, 35, 50, 50}, 8, 10, c); }, 80, 40},
      {"FillPie", [&](Color c) { draw.FillPie({55, 35, 50, 50}, 1.0f, c); }, 80, 60},
  };
  for (const Primitive& primitive : primitives) {
    SCOPED_TRACE(primitive.name);
    draw.Clear(Color::Black());
    draw.FillRect({0, 0, 160, 120}, solid);
    primitive.fill(seeThrough);
    const Rgba blended = canvas.Pixel(primitive.x, primitive.y);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    // And a solid shape over a see-through one covers it.
    primitive.fill(Color::White());
    EXPECT_EQ(canvas.Pixel(primitive.x, primitive.y), (Rgba{255, 255, 255, 255}));
  }
}

}  // namespace
}  // namespace redoubt
