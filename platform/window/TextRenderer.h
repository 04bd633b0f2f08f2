#pragma once
// Draws the game's labels: styled runs (colour, size, bold, alignment, inline sprites) laid out
// in a box of output pixels, broken into lines at the box's width. Sizes are interface units;
// the caller passes how many pixels one unit is, so text stays sharp at any window size and
// pixel density. Drawing a label that did not change since the last frame allocates nothing.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/ui/RichText.h"
#include "platform/window/PixelRect.h"

namespace redoubt {

class Renderer2D;

enum class VerticalAlignment { Top, Middle, Bottom };

class TextRenderer {
 public:
  // Draws through the renderer's SDL renderer; does not own it.
  explicit TextRenderer(Renderer2D& renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Opens the game's typefaces; false, with error naming the missing or unreadable file, when
  // the game cannot show text.
  bool Open(std::string& error);

  // The runs inside box: lines broken at the box's width (a single word wider than the box is
  // broken inside), each line placed by its alignment, the block placed vertically by vertical.
  // alpha multiplies every run's own alpha. Inline sprites take a square of the line's height
  // and are handed to drawSprite (nothing is drawn for them without one).
  void Draw(std::span<const TextRun> runs, const PixelRect& box, float pixelsPerUnit, float alpha = 1.0f,
            VerticalAlignment vertical = VerticalAlignment::Middle);
  // One plain line with its top-left corner at topLeft, size in pixels.
  void DrawLine(std::string_view text, Vector2 topLeft, float pixelSize, Color color, bool bold = false);

  // The size the runs take when broken at maxWidth pixels (0: only at line breaks).
  Vector2 Measure(std::span<const TextRun> runs, float maxWidth, float pixelsPerUnit);
  Vector2 MeasureLine(std::string_view text, float pixelSize, bool bold = false);

  std::function<void(const TextRun& sprite, const PixelRect& square, float alpha)> drawSprite;

 private:
  Renderer2D& renderer;
};

}  // namespace redoubt
