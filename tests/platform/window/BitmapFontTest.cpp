/*
 * Checks the pixel font in three steps: how wide and high text is, how it breaks into lines, and
 * what single glyphs look like. Widths are mostly stated through Glyphs, which counts n advances
 * less the gap after the last glyph, so the width and wrapping tables share one measure. The check
 * that no wrapped line is too wide judges WrapLines by TextWidth, so it relies on the width table
 * holding.
 */
#include "platform/window/BitmapFont.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace redoubt {
namespace {

using Lines = std::vector<std::string>;

// The width of n glyphs on one line.
constexpr int Glyphs(int n) { return n * BitmapFont::kAdvance - 1; }

TEST(BitmapFont, TextWidthCountsGlyphsOfTheWidestLineWithoutATrailingGap) {
  struct Case {
    std::string text;
    int width;
  };
  // Each line is measured by itself: AB, ABCD and A give four glyphs, and a line break adds no
  // width, even at the end of the text.
  const std::vector<Case> cases = {
      {"", 0},
      {"A", 5},
      {"AB", 11},
      {"a b", Glyphs(3)},
      {"AB\nABCD\nA", Glyphs(4)},
      {"ABC\n", Glyphs(3)},
      {"\xC3\xA9t\xC3\xA9", Glyphs(3)},  // two-byte letters are one glyph each
      {"\xE2\x86\x92", Glyphs(1)},       // so is a three-byte arrow
      {"\xC3", Glyphs(1)},               // a sequence cut short is still one glyph
  };
  for (const Case& c : cases) EXPECT_EQ(BitmapFont::TextWidth(c.text), c.width) << '"' << c.text << '"';
}

TEST(BitmapFont, TextHeightLeavesNoGapBelowTheLastLine) {
  EXPECT_EQ(BitmapFont::TextHeight(0), 0);
  EXPECT_EQ(BitmapFont::TextHeight(1), BitmapFont::kGlyphHeight);
  EXPECT_EQ(BitmapFont::TextHeight(3), 2 * BitmapFont::kLineHeight + BitmapFont::kGlyphHeight);
}

TEST(BitmapFont, WrapLinesBreaksBetweenWordsAndCutsOnlyWordsLongerThanALine) {
  struct Case {
    std::string text;
    int maxWidth;
    Lines lines;
  };
  // Twelve glyphs just hold "Drag To Pick"; one pixel less moves Pick to the next line. Spaces at
  // a break or at either end are dropped, but an empty line in the text is kept. A width of 0
  // still takes one glyph per line, so wrapping moves forward.
  const std::vector<Case> cases = {
      {"", 100, {""}},
      {"Sound", 100, {"Sound"}},
      {"Drag To Pick Up Loot", Glyphs(12), {"Drag To Pick", "Up Loot"}},
      {"Drag To Pick Up Loot", Glyphs(12) - 1, {"Drag To", "Pick Up", "Loot"}},
      {"Experience", Glyphs(4), {"Expe", "rien", "ce"}},
      {"Go Experience", Glyphs(4), {"Go", "Expe", "rien", "ce"}},
      {"AB   CD  ", Glyphs(2), {"AB", "CD"}},
      {"  AB", Glyphs(4), {"AB"}},
      {"A\n\nB", 100, {"A", "", "B"}},
      {"ABC", 0, {"A", "B", "C"}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", Glyphs(2), {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitmapFont::WrapLines(c.text, c.maxWidth), c.lines) << '"' << c.text << "\" in " << c.maxWidth;
  }
}

TEST(BitmapFont, WrappedLinesNeverExceedTheWidth) {
  const std::string text = "The quick brown fox jumps over the lazy dog, then sleeps: 1234567890 times!";
  // Starts at one glyph, because a narrower line would still be given a glyph and so exceed its
  // width.
  for (int width = Glyphs(1); width <= Glyphs(30); ++width) {
    for (const std::string& line : BitmapFont::WrapLines(text, width)) {
      EXPECT_LE(BitmapFont::TextWidth(line), width) << '"' << line << "\" in " << width;
    }
  }
}

TEST(BitmapFont, EveryPrintableCharacterHasItsOwnVisibleGlyph) {
  // With the replacement glyph already in the set, a character that has no drawing of its own
  // fails the insert below.
  std::set<BitmapFont::Glyph> seen{BitmapFont::ReplacementGlyph()};
  for (char32_t c = U'!'; c <= U'~'; ++c) {
    const BitmapFont::Glyph& glyph = BitmapFont::GlyphOf(c);
    bool lit = false;
    for (std::uint8_t row : glyph) {
      // Only the low five bits of a row may be set, one for each pixel across.
      EXPECT_EQ(row & ~0x1F, 0) << "glyph " << static_cast<char>(c) << " is wider than five pixels";
      lit = lit || row != 0;
    }
    EXPECT_TRUE(lit) << "glyph " << static_cast<char>(c) << " is blank";
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph " << static_cast<char>(c) << " looks like another";
  }
  EXPECT_EQ(BitmapFont::GlyphOf(U'\t'), BitmapFont::ReplacementGlyph());
  EXPECT_EQ(BitmapFont::GlyphOf(U'\u00E9'), BitmapFont::ReplacementGlyph());
}

}  // namespace
}  // namespace redoubt
