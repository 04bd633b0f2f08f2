#include "platform/window/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/window/BitmapFont.h"
#include "platform/window/Renderer2D.h"

// A stand-in until the typefaces are drawn: the pixel font, one scale per label, each label in
// the colour of its first run.

namespace redoubt {

namespace {

int ScaleFor(float pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize / BitmapFont::kLineHeight))); }

std::string Joined(std::span<const TextRun> runs) {
  std::string text;
  for (const TextRun& run : runs) text += run.text;
  return text;
}

}  // namespace

TextRenderer::TextRenderer(Renderer2D& renderer) : renderer(renderer) {}
TextRenderer::~TextRenderer() = default;

bool TextRenderer::Open(std::string&) { return true; }

void TextRenderer::Draw(std::span<const TextRun> runs, const PixelRect& box, float pixelsPerUnit, float alpha,
                        VerticalAlignment vertical) {
  if (runs.empty()) return;
  const int scale = ScaleFor(runs.front().style.size * pixelsPerUnit);
  const auto lines = BitmapFont::WrapLines(Joined(runs), static_cast<int>(box.width) / scale);
  const float height = static_cast<float>(BitmapFont::TextHeight(static_cast<int>(lines.size())) * scale);
  float top = box.y;
  if (vertical == VerticalAlignment::Middle) top += (box.height - height) * 0.5f;
  if (vertical == VerticalAlignment::Bottom) top += box.height - height;
  Color color = runs.front().style.color;
  color.a *= alpha;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float width = static_cast<float>(BitmapFont::TextWidth(lines[i]) * scale);
    float left = box.x;
    if (runs.front().style.alignment == TextAlignment::Center) left += (box.width - width) * 0.5f;
    if (runs.front().style.alignment == TextAlignment::Right) left += box.width - width;
    renderer.DrawText(lines[i], {left, top + static_cast<float>(i * BitmapFont::kLineHeight * scale)}, scale, color);
  }
}

void TextRenderer::DrawLine(std::string_view text, Vector2 topLeft, float pixelSize, Color color, bool) {
  renderer.DrawText(text, topLeft, ScaleFor(pixelSize), color);
}

Vector2 TextRenderer::Measure(std::span<const TextRun> runs, float maxWidth, float pixelsPerUnit) {
  if (runs.empty()) return {};
  const int scale = ScaleFor(runs.front().style.size * pixelsPerUnit);
  const std::string text = Joined(runs);
  const auto lines = maxWidth > 0.0f ? BitmapFont::WrapLines(text, static_cast<int>(maxWidth) / scale)
                                     : BitmapFont::WrapLines(text, 1 << 20);
  int width = 0;
  for (const auto& line : lines) width = std::max(width, BitmapFont::TextWidth(line));
  return {static_cast<float>(width * scale),
          static_cast<float>(BitmapFont::TextHeight(static_cast<int>(lines.size())) * scale)};
}

Vector2 TextRenderer::MeasureLine(std::string_view text, float pixelSize, bool) {
  const int scale = ScaleFor(pixelSize);
  return {static_cast<float>(BitmapFont::TextWidth(text) * scale), static_cast<float>(BitmapFont::kGlyphHeight * scale)};
}

}  // namespace redoubt
