/*
 * Draws the same shapes in two ways on in-memory canvases and compares the results pixel by pixel,
 * to show that collecting shapes in a Renderer2D::Batch, or leaving out those beyond a clip, does
 * not change the picture. A Batch works through its lifetime: it holds shapes from its
 * construction and sends them by the time it is destroyed, so each one sits in its own block that
 * closes before any pixel is read. Where two pictures are compared, a count of painted pixels
 * guards against both being blank and so agreeing by accident.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/Renderer2D.h"
#include "platform/window/SoftwareCanvas.h"

namespace redoubt {
namespace {

constexpr Color kRed{1.0f, 0.1f, 0.1f, 1.0f};
constexpr Color kBlue{0.1f, 0.2f, 1.0f, 1.0f};
// Half and 0.4 opacity make mistakes visible: a piece drawn twice, left out or put in the wrong
// order gives another blended colour, which solid shapes could hide.
constexpr Color kGlass{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Color kGreenGlass{0.1f, 1.0f, 0.2f, 0.4f};

// Shapes handed to SDL together must come out as they do one by one: the same pixels, whatever
// mix of see-through and solid shapes, clips, rectangles and letters lies between them.
TEST(ShapeBatch, DrawsTheSamePictureAsShapesDrawnOneByOne) {
  struct Case {
    const char* name;
    // Called once for each canvas, so it must draw the same thing on every call and leave no clip
    // behind.
    std::function<void(Renderer2D&)> draw;
  };
  const Vector2 square[4] = {{40.0f, 20.0f}, {90.0f, 20.0f}, {90.0f, 70.0f}, {40.0f, 70.0f}};
  const Vector2 diamond[4] = {{60.0f, 10.0f}, {80.0f, 30.0f}, {60.0f, 50.0f}, {40.0f, 30.0f}};
  const Vector2 triangle[3] = {{10.0f, 80.0f}, {50.0f, 60.0f}, {30.0f, 100.0f}};
  const Case cases[] = {
      {"see-through shapes between solid ones",
       [&](Renderer2D& r) {
         r.FillCircle({60.0f, 45.0f}, 30.0f, kRed);
         r.FillCircle({70.0f, 45.0f}, 20.0f, kGlass);
         r.FillQuad(square, kGlass);
         // Solid over see-through: if the solid shapes were gathered and sent ahead of the others,
         // the glass would tint this disc.
         r.FillCircle({65.0f, 45.0f}, 10.0f, kBlue);
       }},
      {"see-through shapes over each other",
       [&](Renderer2D& r) {
         r.FillCircle({50.0f, 50.0f}, 25.0f, kGlass);
         r.Ring({70.0f, 50.0f}, 25.0f, 6.0f, kGreenGlass);
         r.FillCircle({60.0f, 60.0f}, 8.0f, kGlass);
       }},
      {"a clip set and lifted between shapes",
       [&](Renderer2D& r) {
         r.FillCircle({60.0f, 50.0f}, 35.0f, kRed);
         const PixelRect clip{50.0f, 40.0f, 30.0f, 20.0f};
         r.SetClip(&clip);
         // Only this square is clipped, to x 50 to 80 and y 40 to 60. The clip is lifted again
         // before the batch ends, so the square must be drawn under the clip that held when it was
         // added, not the one in force at the end.
         r.FillQuad(square, kBlue);
         r.SetClip(nullptr);
         r.FillCircle({100.0f, 80.0f}, 12.0f, kGlass);
       }},
      {"a rectangle and a line of text between shapes",
       [&](Renderer2D& r) {
         r.FillCircle({40.0f, 40.0f}, 25.0f, kBlue);
         // Rectangles and letters must keep their place in the order too: over the blue disc drawn
         // before them and under the red one that follows.
         r.FillRect({30.0f, 30.0f, 50.0f, 10.0f}, kGlass);
         r.DrawText("48", {30.0f, 35.0f}, 2, Color::White());
         r.FillCircle({50.0f, 45.0f}, 6.0f, kRed);
       }},
      {"an odd number of triangles before an upright square and a turned one",
       [&](Renderer2D& r) {
         // Three rim points around a centre make three triangles, so the two of the square after
         // them begin at an odd place in the list. Code that looked for rectangles by taking
         // triangles in fixed pairs would join the wrong ones.
         r.FillFan({30.0f, 85.0f}, triangle, kRed);
         r.FillQuad(square, kBlue);
         r.FillFan({60.0f, 30.0f}, diamond, kRed);
         r.FillRoundedRect({95.0f, 60.0f, 50.0f, 40.0f}, 8.0f, kBlue);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftwareCanvas single(160, 120);
    SoftwareCanvas batched(160, 120);
    // GTEST_SKIP returns from the whole test, so the remaining cases are not tried either.
    if (!single.Ok() || !batched.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
    single.Draw().Clear(Color::Black());
    c.draw(single.Draw());
    {
      const Renderer2D::Batch batch(batched.Draw());
      // Clearing inside the batch puts the clear under test as well: it has to come before the
      // shapes in the picture, whenever they are sent.
      batched.Draw().Clear(Color::Black());
      c.draw(batched.Draw());
    }
    int different = 0;
    int painted = 0;
    for (int y = 0; y < single.Height(); ++y) {
      for (int x = 0; x < single.Width(); ++x) {
        const Rgba expected = single.Pixel(x, y);
        // Differences are counted and checked once after the loops, which gives one failure per
        // case instead of up to 19200.
        different += expected == batched.Pixel(x, y) ? 0 : 1;
        painted += expected == Rgba{0, 0, 0, 255} ? 0 : 1;
      }
    }
    EXPECT_GT(painted, 100) << "the scene draws something";
    EXPECT_EQ(different, 0);
  }
}

// See-through pieces wholly outside the clip are not handed to SDL; the pieces inside must come
// out as they do when the whole shape is drawn without a clip, upright rectangles included.
TEST(ShapeBatch, SeeThroughShapesUnderAClipShowInsideItAsUnclipped) {
  const Vector2 upright[4] = {{20.0f, 30.0f}, {130.0f, 30.0f}, {130.0f, 50.0f}, {20.0f, 50.0f}};
  const Vector2 turned[4] = {{70.0f, 5.0f}, {120.0f, 55.0f}, {70.0f, 105.0f}, {20.0f, 55.0f}};
  std::vector<Vector2> star;
  for (int i = 0; i < 16; ++i) {
    // 0.3926991 is an eighth of pi, so 16 points go once round. Even ones reach 50 pixels and odd
    // ones 22, a star of eight spikes whose thin triangles lie partly inside and partly outside
    // the clips.
    const float angle = static_cast<float>(i) * 0.3926991f;
    const float reach = i % 2 == 0 ? 50.0f : 22.0f;
    star.push_back({75.0f + reach * std::cos(angle), 60.0f + reach * std::sin(angle)});
  }
  // Each shape here is see-through and many overlap, so a piece wrongly left out or drawn twice
  // under the clip changes a blended colour.
  const auto scene = [&](Renderer2D& r) {
    r.FillCircle({75.0f, 60.0f}, 45.0f, kGlass);
    r.Ring({75.0f, 60.0f}, 52.0f, 6.0f, kGreenGlass);
    r.FillFan({75.0f, 60.0f}, star, kGreenGlass);
    r.FillQuad(upright, kGlass);
    r.FillQuad(turned, kGreenGlass);
    r.FillRoundedRect({10.0f, 70.0f, 130.0f, 40.0f}, 12.0f, kGlass);
    r.OutlineRoundedRect({10.0f, 10.0f, 140.0f, 100.0f}, 14.0f, 4.0f, kGreenGlass);
  };
  // Boxes on each side of the field, a thin strip and a corner.
  const PixelRect clips[] = {{0.0f, 0.0f, 40.0f, 120.0f},  {110.0f, 0.0f, 50.0f, 120.0f}, {30.0f, 52.0f, 100.0f, 3.0f},
                             {60.0f, 0.0f, 30.0f, 25.0f},  {100.0f, 90.0f, 60.0f, 30.0f}};
  for (bool batched : {false, true}) {
    for (const PixelRect& clip : clips) {
      SCOPED_TRACE(std::to_string(clip.x) + "," + std::to_string(clip.y) + (batched ? " batched" : ""));
      SoftwareCanvas whole(160, 120);
      SoftwareCanvas inside(160, 120);
      if (!whole.Ok() || !inside.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
      whole.Draw().Clear(Color::Black());
      scene(whole.Draw());
      Renderer2D& clipped = inside.Draw();
      clipped.Clear(Color::Black());
      // The clip is set before the batch begins and lifted after it has ended, so it holds for the
      // whole scene in both runs.
      clipped.SetClip(&clip);
      if (batched) {
        const Renderer2D::Batch batch(clipped);
        scene(clipped);
      } else {
        scene(clipped);
      }
      clipped.SetClip(nullptr);
      int different = 0;
      int painted = 0;
      for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x) {
          // The far edges are not included: the strip {30, 52, 100, 3} shows columns 30 to 129 and
          // rows 52 to 54, 300 pixels in all. Outside it the clipped canvas must still be black.
          const bool shown = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
          const Rgba expected = shown ? whole.Pixel(x, y) : Rgba{0, 0, 0, 255};
          different += expected == inside.Pixel(x, y) ? 0 : 1;
          painted += shown && expected != Rgba{0, 0, 0, 255} ? 1 : 0;
        }
      }
      EXPECT_GT(painted, 40) << "the clip shows part of the scene";
      EXPECT_EQ(different, 0);
    }
  }
}

// Shapes wait only while a batch lives: a shape drawn outside one is in the picture at once, and
// the end of a batch sends what it held.
TEST(ShapeBatch, ShapesReachThePictureWhenTheBatchEnds) {
  SoftwareCanvas canvas(40, 40);
  if (!canvas.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
  Renderer2D& draw = canvas.Draw();
  draw.Clear(Color::Black());
  draw.FillCircle({10.0f, 10.0f}, 5.0f, kRed);
  // The channels are the colour times 255: 0.1 gives 25.5, which shows as 26.
  EXPECT_EQ(canvas.Pixel(10, 10), (Rgba{255, 26, 26, 255}));
  {
    const Renderer2D::Batch outer(draw);
    {
      // A batch may be opened inside another. Pixels are read only after the outer one has closed,
      // so the test does not settle whether the inner one's end already sends its disc.
      const Renderer2D::Batch inner(draw);
      draw.FillCircle({30.0f, 30.0f}, 5.0f, kBlue);
    }
    // Added after the inner batch has ended but while the outer one lives; it must not be lost
    // with the inner one's end.
    draw.FillCircle({30.0f, 10.0f}, 5.0f, kBlue);
  }
  EXPECT_EQ(canvas.Pixel(30, 30), (Rgba{26, 51, 255, 255}));
  EXPECT_EQ(canvas.Pixel(30, 10), (Rgba{26, 51, 255, 255}));
}

}  // namespace
}  // namespace redoubt
