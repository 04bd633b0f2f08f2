/*
 * Draws and measures marked-up labels with a TextRenderer on an in-memory canvas and judges it by
 * the sizes and pixels that come back. The usual path is to parse a raw string into runs, measure
 * them or draw them into a box, and scan the canvas for lit pixels. The renderer belongs to the
 * canvas and keeps its glyph cache and last measured layout between calls, so clearing the canvas
 * resets the picture and not the renderer. The last test opens renderers of its own on font
 * folders it builds.
 */
#include "platform/window/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/RichText.h"
#include "platform/window/BitmapFont.h"
#include "platform/window/SoftwareCanvas.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

// The smallest box around the lit pixels, with all four edges inclusive. It starts inside out,
// left and top far beyond the canvases used here, so the first lit pixel sets every edge. Until
// then the edges mean nothing, which is why Empty() goes by the count.
struct LitBox {
  int left = 1 << 20;
  int top = 1 << 20;
  int right = -1;
  int bottom = -1;
  int count = 0;
  bool Empty() const { return count == 0; }
  // Columns 10 to 19 span 10.0 to 20.0, so this gives 10 + 19 + 1 = 30 for a middle of 15; the
  // doubling keeps half pixels in an int.
  int CentreX2() const { return left + right + 1; }  // twice the middle, in whole pixels
};

// Judges a pixel by its brightest channel, so pure red or blue text counts as readily as white.
// The threshold, 60 out of 255, leaves out the faintest edge pixels of a letter.
LitBox Lit(const SoftwareCanvas& canvas, int threshold = 60) {
  LitBox box;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Rgba p = canvas.Pixel(x, y);
      if (std::max({p.r, p.g, p.b}) < threshold) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

// Labels 20 pixels high at one pixel per unit, white, on a black 320 x 240 canvas.
class TextDrawing : public ::testing::Test {
 protected:
  // Without a working canvas the test is skipped, and without its fonts it fails before its body
  // runs. The fonts must be open before any measuring, since an unopened renderer gives labels no
  // width.
  void SetUp() override {
    if (!canvas.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
    std::string error;
    ASSERT_TRUE(text().Open(error)) << error;
    canvas.Draw().Clear(Color::Black());
  }

  TextRenderer& text() { return canvas.Draw().Text(); }
  std::vector<TextRun> Runs(const std::string& raw, TextAlignment alignment = TextAlignment::Left) {
    TextStyle style;
    style.color = Color::White();
    style.size = 20.0f;
    style.alignment = alignment;
    return RichText::Parse(raw, style);
  }
  // A maxWidth of 0 means no limit, so lines then end only at line breaks.
  Vector2 Measure(const std::string& raw, float maxWidth) { return text().Measure(Runs(raw), maxWidth, 1.0f); }
  float LineHeight() { return Measure("Ag", 0.0f).y; }
  LitBox DrawAndLook(const std::string& raw, const PixelRect& box, TextAlignment alignment = TextAlignment::Left) {
    canvas.Draw().Clear(Color::Black());
    text().Draw(Runs(raw, alignment), box, 1.0f, 1.0f, VerticalAlignment::Top);
    return Lit(canvas);
  }

  SoftwareCanvas canvas{320, 240};
};

TEST_F(TextDrawing, LinesBreakAtLineBreaksAndBetweenWordsAndCutOnlyWordsWiderThanTheBox) {
  const float line = LineHeight();
  ASSERT_GT(line, 18.0f);
  const float alphaBeta = Measure("alpha beta", 0.0f).x;
  struct Case {
    const char* text;
    float maxWidth;
    int lines;
    float width;  // 0: only checked to fit
  };
  // The limits come from measured words, so the cases follow the typeface. With room for "alpha
  // beta" plus one pixel, "gamma" has to move down: two lines, as wide as "alpha beta". The long
  // word is cut between letters, and the pieces' widths depend on where the cuts fall, so no width
  // is given for it.
  const std::vector<Case> cases = {
      {"one line", 0.0f, 1, Measure("one line", 0.0f).x},
      {"one\ntwo\nthree", 0.0f, 3, Measure("three", 0.0f).x},
      // The break a text ends with opens no empty line below it; a second one does.
      {"ends with a break\n", 0.0f, 1, Measure("ends with a break", 0.0f).x},
      {"ends with two breaks\n\n", 0.0f, 2, Measure("ends with two breaks", 0.0f).x},
      {"alpha beta gamma", alphaBeta + 1.0f, 2, alphaBeta},
      // The spaces where a line is broken take no room on either line.
      {"alpha beta     gamma", alphaBeta + 1.0f, 2, alphaBeta},
      {"alpha beta gamma", 0.0f, 1, Measure("alpha beta gamma", 0.0f).x},
      {"Supercalifragilistic", Measure("Super", 0.0f).x + 1.0f, 4, 0.0f},
      {"a Supercalifragilistic word", Measure("Supercal", 0.0f).x, 4, 0.0f},
  };
  for (const Case& c : cases) {
    const Vector2 size = Measure(c.text, c.maxWidth);
    EXPECT_NEAR(size.y, line * static_cast<float>(c.lines), 0.5f) << '"' << c.text << "\" in " << c.maxWidth;
    if (c.maxWidth > 0.0f) {
      EXPECT_LE(size.x, c.maxWidth) << '"' << c.text << '"';
    }
    if (c.width > 0.0f) {
      EXPECT_NEAR(size.x, c.width, 0.5f) << '"' << c.text << '"';
    }
  }
  EXPECT_EQ(Measure("wide   ", 0.0f).x, Measure("wide", 0.0f).x) << "trailing spaces take no room";
  EXPECT_EQ(Measure("", 0.0f).x, 0.0f);
  EXPECT_EQ(Measure("", 0.0f).y, 0.0f);
  EXPECT_NEAR(Measure("\n", 0.0f).y, line, 0.5f);
  EXPECT_NEAR(Measure("\n\n", 0.0f).y, 2 * line, 0.5f);
}

TEST_F(TextDrawing, WrappedTextNeverPassesTheBoxAtAnyWidth) {
  const std::string sentence = "Shots that pierce pass through up to three attackers, losing a third of their damage each time.";
  // Runs from 24 to 388 in steps of 13. The box starts at column 10 of 320, so past a width of 310
  // it reaches beyond the canvas, where no pixels can be seen, and the measured size carries the
  // check.
  for (float width = 24.0f; width < 400.0f; width += 13.0f) {
    const Vector2 size = Measure(sentence, width);
    EXPECT_LE(size.x, width) << width;
    const LitBox lit = DrawAndLook(sentence, {10.0f, 0.0f, width, 240.0f});
    if (lit.Empty()) continue;
    EXPECT_GE(lit.left, 10) << width;
    EXPECT_LE(lit.right, 10 + static_cast<int>(width)) << width;
  }
}

TEST_F(TextDrawing, ALabelLightsPixelsInsideItsBoxAndNoneOutsideInItsOwnColour) {
  // Covers columns 60 to 259 and rows 50 to 189, with its middle at row 120. The draw call names
  // no vertical alignment, so the middle is the default.
  const PixelRect box{60.0f, 50.0f, 200.0f, 140.0f};
  canvas.Draw().Clear(Color::Black());
  text().Draw(RichText::Parse("<color=#FF0000>Redoubt</color> level <b>12</b>\nreached, with j and W at the edges",
                              {Color::White(), 22.0f}),
              box, 1.0f);
  const LitBox lit = Lit(canvas);
  ASSERT_FALSE(lit.Empty());
  EXPECT_GE(lit.left, 60);
  EXPECT_GE(lit.top, 50);
  EXPECT_LT(lit.right, 260);
  EXPECT_LT(lit.bottom, 190);
  // Vertically in the middle of the box.
  EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 120.0, 8.0);
  // The first word is red, the rest white: colour comes from the run.
  int red = 0;
  int white = 0;
  for (int y = lit.top; y <= lit.bottom; ++y) {
    for (int x = lit.left; x <= lit.right; ++x) {
      const Rgba p = canvas.Pixel(x, y);
      if (p.r > 200 && p.g < 40) ++red;
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(white, 20);
}

TEST_F(TextDrawing, EachLineIsPlacedByItsAlignment) {
  const PixelRect box{20.0f, 10.0f, 280.0f, 200.0f};
  const LitBox left = DrawAndLook("Wave 12", box, TextAlignment::Left);
  const LitBox centre = DrawAndLook("Wave 12", box, TextAlignment::Center);
  const LitBox right = DrawAndLook("Wave 12", box, TextAlignment::Right);
  ASSERT_FALSE(left.Empty());
  EXPECT_NEAR(left.left, 20, 3);
  EXPECT_NEAR(centre.CentreX2() / 2.0, 160.0, 3.0);
  EXPECT_NEAR(right.right, 299, 3);
  EXPECT_EQ(centre.right - centre.left, left.right - left.left);

  // One label, three lines, each with its own alignment.
  const LitBox mixed = DrawAndLook("<align=right>R</align>\n<align=center>C</align>\nL", box);
  EXPECT_NEAR(mixed.right, 299, 3);
  EXPECT_NEAR(mixed.left, 20, 3);

  // Justified: a broken line reaches both edges, the paragraph's last line stays at the left.
  const std::string words = "many small words fill the line here and then some more";
  const float width = 200.0f;
  canvas.Draw().Clear(Color::Black());
  text().Draw(Runs(words, TextAlignment::Justified), {20.0f, 10.0f, width, 200.0f}, 1.0f, 1.0f, VerticalAlignment::Top);
  const float line = LineHeight();
  // Looks at a band of rows, top included and bottom not, so one line can be judged apart from the
  // others. Red alone is enough because the text is white.
  const auto rowSpan = [&](int top, int bottom) {
    LitBox row;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        if (canvas.Pixel(x, y).r < 60) continue;
        row.left = std::min(row.left, x);
        row.right = std::max(row.right, x);
        ++row.count;
      }
    }
    return row;
  };
  const int lines = static_cast<int>(std::lround(Measure(words, width).y / line));
  ASSERT_GE(lines, 2);
  const LitBox first = rowSpan(10, 10 + static_cast<int>(line));
  EXPECT_NEAR(first.left, 20, 3);
  EXPECT_NEAR(first.right, 219, 3);
  // The band of the last line: with three lines of 24 pixels it is rows 58 to 81, from 10 + 48 up
  // to but not including 10 + 72. The box ends at column 219, so a last line that stops before 200
  // was not stretched.
  const LitBox last = rowSpan(10 + static_cast<int>(line * static_cast<float>(lines - 1)), 10 + static_cast<int>(line * static_cast<float>(lines)));
  ASSERT_FALSE(last.Empty());
  EXPECT_LT(last.right, 200);
}

// A fading label fades whole: a colour tag sets a run's colour, never its opacity against the
// label's own.
TEST_F(TextDrawing, ALabelsAlphaFadesRunsInTaggedColoursAsMuchAsItsOwn) {
  struct Case {
    const char* raw;
    int channel;  // 0 red, 1 green, 2 blue: the brightest channel the run lights
  };
  const Case cases[] = {{"HHH", 0}, {"<color=#ff0000>HHH</color>", 0}, {"<color=#00ff00ff>HHH</color>", 1},
                        {"<color=#0000ff80>HHH</color>", 2}};
  for (const float labelAlpha : {1.0f, 0.25f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.raw) + " at alpha " + std::to_string(labelAlpha));
      TextStyle style;
      style.color = {1.0f, 1.0f, 1.0f, labelAlpha};
      style.size = 20.0f;
      const std::vector<TextRun> runs = RichText::Parse(c.raw, style);
      canvas.Draw().Clear(Color::Black());
      // The label's colour goes in twice, through the style the runs were parsed with and as an
      // argument, yet its alpha must count once: at 0.25 a letter reaches about 64, where applying
      // it twice would give 16.
      text().Draw(runs, style.color, {10.0f, 10.0f, 300.0f, 40.0f}, 1.0f, 1.0f, VerticalAlignment::Top);
      // The brightest pixel stands for the opacity because the strokes of an H cover some pixels
      // completely, while its soft edges are dimmer whatever the alpha.
      int brightest = 0;
      for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
          const Rgba p = canvas.Pixel(x, y);
          brightest = std::max(brightest, static_cast<int>(c.channel == 0 ? p.r : c.channel == 1 ? p.g : p.b));
        }
      }
      // The blue string alone has a tag alpha below ff: hexadecimal 80 is 128 of 255. With a label
      // alpha of 0.25 the expected level is 255 x 0.25 x 128 / 255 = 32.
      const float tagAlpha = std::string(c.raw).find("80>") != std::string::npos ? 128.0f / 255.0f : 1.0f;
      EXPECT_NEAR(brightest, 255.0f * labelAlpha * tagAlpha, 3.0f);
    }
  }
}

// Drawing what was just measured shows the same pixels as drawing afresh, and a layout that
// another label replaced in between is not the one drawn.
TEST_F(TextDrawing, DrawingWhatWasMeasuredMatchesDrawingAfresh) {
  const auto snapshot = [this] {
    std::vector<Rgba> pixels;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.Pixel(x, y));
    }
    return pixels;
  };
  TextStyle style;
  style.color = {1.0f, 1.0f, 1.0f, 0.5f};
  style.size = 20.0f;
  const std::vector<TextRun> label = RichText::Parse("<color=#ffd700>+5</color> gold\nsecond line", style);
  const std::vector<TextRun> other = RichText::Parse("<size=30>Other</size>", style);
  for (const bool otherInBetween : {false, true}) {
    SCOPED_TRACE(otherInBetween ? "another label measured in between" : "measured just before");
    const Vector2 size = text().Measure(label, 0.0f, 1.0f);
    const PixelRect box{12.0f, 20.0f, size.x, size.y};
    canvas.Draw().Clear(Color::Black());
    text().Draw(label, style.color, box, 1.0f);
    const std::vector<Rgba> afresh = snapshot();
    text().Measure(label, 0.0f, 1.0f);
    // The renderer remembers a measured layout, and this one takes the place of the label's.
    // DrawMeasured has to notice that and still show the label.
    if (otherInBetween) text().Measure(other, 0.0f, 1.0f);
    canvas.Draw().Clear(Color::Black());
    text().DrawMeasured(label, style.color, box, 1.0f);
    EXPECT_TRUE(snapshot() == afresh);
  }
}

TEST_F(TextDrawing, BoldIsWiderAndSizesFollowTheOutputPixels) {
  const float regular = text().MeasureLine("Upgrade the turret", 20.0f).x;
  EXPECT_GT(text().MeasureLine("Upgrade the turret", 20.0f, true).x, regular * 1.05f);
  EXPECT_GT(Measure("<b>Upgrade the turret</b>", 0.0f).x, regular * 1.05f);
  // Twice the pixels per unit: the letters are rasterised at twice the size, not stretched.
  const Vector2 once = text().Measure(Runs("Upgrade the turret"), 0.0f, 1.0f);
  // Sizes come back in output pixels, so the third argument doubles them: text of 20 units is
  // drawn 40 pixels high.
  const Vector2 twice = text().Measure(Runs("Upgrade the turret"), 0.0f, 2.0f);
  EXPECT_NEAR(twice.x / once.x, 2.0f, 0.1f);
  EXPECT_NEAR(twice.y / once.y, 2.0f, 0.1f);
  // Italic letters keep their advance.
  EXPECT_NEAR(Measure("<i>Upgrade</i>", 0.0f).x, Measure("Upgrade", 0.0f).x, 8.0f);
  EXPECT_FALSE(DrawAndLook("<i>Upgrade</i>", {10.0f, 10.0f, 300.0f, 100.0f}).Empty());
}

TEST_F(TextDrawing, InlineSpritesGetSquaresOfTheLineHeightInOrder) {
  struct Seen {
    int index;
    PixelRect square;
    float alpha;
  };
  std::vector<Seen> seen;
  // Draw calls this hook for the sprites it meets, in text order. The hook refers to the local
  // vector, so nothing may be drawn through it once the test body has returned.
  text().drawSprite = [&](const TextRun& sprite, const PixelRect& square, float alpha) {
    seen.push_back({sprite.spriteIndex, square, alpha});
  };
  const auto runs = Runs("Cost <sprite=3> 12 <sprite=5>\n<sprite=7> owned");
  text().Draw(runs, {10.0f, 10.0f, 300.0f, 200.0f}, 1.0f, 0.5f, VerticalAlignment::Top);
  ASSERT_EQ(seen.size(), 3u);
  const float line = LineHeight();
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].index, std::vector<int>({3, 5, 7})[i]);
    EXPECT_EQ(seen[i].square.width, seen[i].square.height);
    EXPECT_NEAR(seen[i].square.height, line, 1.0f);
    EXPECT_FLOAT_EQ(seen[i].alpha, 0.5f);
  }
  EXPECT_GT(seen[1].square.x, seen[0].square.x + seen[0].square.width);
  EXPECT_NEAR(seen[0].square.y, seen[1].square.y, 0.5f);
  EXPECT_NEAR(seen[2].square.x, 10.0f, 1.0f);
  EXPECT_NEAR(seen[2].square.y - seen[0].square.y, line, 1.0f);
  // The sprites take their room in the measure as well.
  EXPECT_NEAR(Measure("<sprite=1><sprite=2>", 0.0f).x, 2 * line, 1.0f);
}

TEST_F(TextDrawing, CharactersBeyondAsciiAndBrokenBytesShowWithoutHarm) {
  EXPECT_GT(Measure("\xC3\xA9t\xC3\xA9", 0.0f).x, Measure("t", 0.0f).x * 2);
  // The first string is valid UTF-8. The second has a lead byte followed by a space, the third
  // ends in the middle of a three-byte character, and the two bytes of the fourth occur in no
  // UTF-8 text. The first three also hold ordinary letters, so the fourth is the one that needs
  // something drawn for the bad bytes themselves.
  for (const std::string raw : {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "bad \xC3 byte", "cut \xE2\x82", "\xFF\xFE"}) {
    EXPECT_FALSE(DrawAndLook(raw, {10.0f, 10.0f, 300.0f, 100.0f}).Empty()) << raw;
  }
}

TEST_F(TextDrawing, TheGlyphCacheStaysBoundedAsSizesComeAndGo) {
  for (int size = 6; size < 70; ++size) {
    text().DrawLine("1234567890 KMB", {0.0f, 0.0f}, static_cast<float>(size), Color::White());
    EXPECT_LE(text().CachedFaces(), TextRenderer::kMaxCachedFaces);
  }
  // A size dropped from the cache comes back when it is used again.
  canvas.Draw().Clear(Color::Black());
  // Size 6 was used first, with 63 other sizes since, which makes it a likely one to have been
  // dropped.
  text().DrawLine("123", {10.0f, 10.0f}, 6.0f, Color::White());
  EXPECT_FALSE(Lit(canvas).Empty());
}

TEST_F(TextDrawing, ALargeLabelThatFillsAGlyphTextureStillDrawsWhole) {
  // Enough different characters at a large size to fill one texture more than once.
  std::string many;
  for (char32_t c = 0x0410; c < 0x0450; ++c) {  // Cyrillic capitals and small letters
    // The two-byte form of UTF-8, valid from 0x80 to 0x7FF: the first byte carries the upper five
    // bits, the second the lower six. 0x0410 gives 0xD0 and 0x90.
    many += static_cast<char>(0xC0 | (c >> 6));
    many += static_cast<char>(0x80 | (c & 0x3F));
  }
  for (char c = '!'; c <= '~'; ++c) many += c;
  const float pixelSize = 200.0f;
  canvas.Draw().Clear(Color::Black());
  text().DrawLine(many, {0.0f, 0.0f}, pixelSize, Color::White());
  text().DrawLine("Ag", {10.0f, 10.0f}, pixelSize, Color::White());
  EXPECT_FALSE(Lit(canvas).Empty());
}

TEST_F(TextDrawing, ThePixelFontCallersLinesStayInTheirCells) {
  // Callers that place text by the pixel font's measure: the letters keep inside its cell, at
  // the side asked for.
  const int scale = 2;
  for (const char* line : {"WWWWWW", "1.23K", "Hive Brute", "i"}) {
    const int cellRight = 20 + BitmapFont::TextWidth(line) * scale;
    int lastLeft = -1;
    // Left, middle and right of the cell. A line that fills its cell has no room to move, so from
    // one step to the next the left edge may stay put but must not go back.
    for (const float across : {0.0f, 0.5f, 1.0f}) {
      canvas.Draw().Clear(Color::Black());
      canvas.Draw().DrawText(line, {20.0f, 30.0f}, scale, Color::White(), across);
      const LitBox lit = Lit(canvas);
      ASSERT_FALSE(lit.Empty()) << line;
      EXPECT_GE(lit.left, 20) << line;
      EXPECT_LT(lit.right, cellRight + 1) << line;
      EXPECT_GE(lit.top, 30 - 1) << line;
      EXPECT_LT(lit.bottom, 30 + BitmapFont::kGlyphHeight * scale + 1) << line;
      if (across == 0.0f) {
        EXPECT_LE(lit.left, 22) << line;
      }
      if (across == 1.0f) {
        EXPECT_GE(lit.right, cellRight - 3) << line;
      }
      EXPECT_GE(lit.left, lastLeft) << line;
      lastLeft = lit.left;
    }
  }
}

// The game refuses to start without its typefaces, and says which file is wrong.
TEST(TextFonts, AMissingOrUnreadableFontFileIsAnErrorNamingIt) {
  SoftwareCanvas canvas{16, 16};
  if (!canvas.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
  const testing::ScratchFolder folder;
  const fs::path system = TextRenderer::kSystemFontDirectory;
  // Builds a font folder from the system's own files and returns its path. The garbage text is
  // written under the regular font's name, so it goes with regular set to false. The temporary
  // stream closes at the end of its statement, so the file is complete before a renderer opens it.
  const auto make = [&](const std::string& name, bool regular, bool bold, bool garbage) {
    const fs::path dir = folder / name;
    fs::create_directories(dir);
    if (regular) fs::copy_file(system / TextRenderer::kRegularFontFile, dir / TextRenderer::kRegularFontFile);
    if (bold) fs::copy_file(system / TextRenderer::kBoldFontFile, dir / TextRenderer::kBoldFontFile);
    if (garbage) std::ofstream(dir / TextRenderer::kRegularFontFile) << "not a font at all";
    return dir.string();
  };
  struct Case {
    std::string directory;
    std::string file;
    std::string reason;
  };
  // With both files absent the regular one is named, so it is looked for first. The garbage folder
  // has a good bold file, which leaves the broken regular one as the sole cause.
  const std::vector<Case> cases = {
      {(folder / "absent").string(), "absent/DejaVuSans.ttf", "cannot be read"},
      {make("no bold", true, false, false), "no bold/DejaVuSans-Bold.ttf", "cannot be read"},
      {make("garbage", false, true, true), "garbage/DejaVuSans.ttf", "is not a font"},
  };
  LogCapture quiet;
  for (const Case& c : cases) {
    TextRenderer text(canvas.Draw());
    text.SetFontDirectory(c.directory);
    std::string error;
    EXPECT_FALSE(text.Open(error)) << c.directory;
    EXPECT_FALSE(text.IsOpen());
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Without its typefaces a label takes no room and draws nothing, without harm.
    TextStyle style;
    EXPECT_EQ(text.Measure(RichText::Parse("Wave 3", style), 0.0f, 1.0f).x, 0.0f);
  }

  // The environment chooses the folder when no flag does.
  ::setenv("REDOUBT_FONT_DIR", (folder / "from env").string().c_str(), 1);
  {
    // No folder is set here, and the one in the environment is never created, so the path in the
    // error shows which place was tried.
    TextRenderer text(canvas.Draw());
    std::string error;
    EXPECT_FALSE(text.Open(error));
    EXPECT_NE(error.find("from env/DejaVuSans.ttf"), std::string::npos) << error;
  }
  ::unsetenv("REDOUBT_FONT_DIR");
  {
    TextRenderer text(canvas.Draw());
    text.SetFontDirectory(make("good", true, true, false));
    std::string error;
    EXPECT_TRUE(text.Open(error)) << error;
  }
}

}  // namespace
}  // namespace redoubt
