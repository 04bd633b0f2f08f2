#pragma once
// A pixel font's measure: glyphs for printable ASCII, 5 wide and 7 high above the baseline with
// one row below it for descenders. The column layout of the panels still places and breaks its
// labels by it, in font pixels (scale 1) times a scale; Renderer2D::DrawText then draws the
// typeface inside the cells it gives. Any other character (a UTF-8 sequence counts as one)
// measures as one glyph, and its glyph is a hollow box.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace redoubt {

class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 8;
  // A glyph and the gap after it.
  static constexpr int kAdvance = kGlyphWidth + 1;
  // A line and the gap below it (the descender row already keeps most lines apart).
  static constexpr int kLineHeight = kGlyphHeight + 1;

  // Rows top first, the last one below the baseline; bit 4 of a row is its leftmost pixel.
  using Glyph = std::array<std::uint8_t, kGlyphHeight>;

  // The glyph of a printable ASCII character, or the hollow box for anything else.
  static const Glyph& GlyphOf(char32_t character);
  static const Glyph& ReplacementGlyph();

  // The characters of a line as the font sees them: one entry per ASCII byte or UTF-8 sequence.
  static std::vector<char32_t> Characters(std::string_view text);
  // The character at text[index] as Characters() sees it; index moves past it. Drawing walks a
  // line with this, so a frame's text needs no list of its characters.
  static char32_t NextCharacter(std::string_view text, std::size_t& index);

  // Width of the widest line ('\n' breaks lines); no gap after the last glyph of a line.
  static int TextWidth(std::string_view text);
  // Height of the given number of lines; no gap below the last one.
  static int TextHeight(int lineCount);
  // Breaks text into lines no wider than maxWidth: at '\n', at spaces where it can, and inside a
  // word only when the word alone is wider than a line. Spaces at a break are dropped. A width
  // too narrow for one glyph still puts one character on each line.
  static std::vector<std::string> WrapLines(std::string_view text, int maxWidth);
};

}  // namespace redoubt
