#include "platform/window/Renderer2D.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/window/BitmapFont.h"
#include "platform/window/TextRenderer.h"

namespace redoubt {

namespace {

SDL_Color ToSdl(Color color) {
  const auto channel = [](float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Vertex Vertex(Vector2 position, SDL_Color color) { return {{position.x, position.y}, color, {0.0f, 0.0f}}; }

// Enough segments that a circle looks round at its size, without wasting triangles on dots.
constexpr int kMinSegments = 12;
constexpr int kMaxSegments = 96;
// Dots of a few pixels show no corners at 8 segments (the rim strays under a quarter pixel).
constexpr int kDotSegments = 8;
constexpr float kDotRadius = 4.0f;
int SegmentsFor(float radius) {
  if (radius <= kDotRadius) return kDotSegments;
  return std::clamp(static_cast<int>(radius * 0.75f), kMinSegments, kMaxSegments);
}

// The points of a unit circle cut into each number of segments, worked out once: a crowded field
// draws hundreds of round shapes a frame.
struct UnitCircles {
  std::array<std::array<Vector2, kMaxSegments + 1>, kMaxSegments + 1> points{};
  UnitCircles() {
    for (int segments = kDotSegments; segments <= kMaxSegments; ++segments) {
      const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
      for (int i = 0; i <= segments; ++i) {
        const float angle = step * static_cast<float>(i);
        points[segments][i] = {std::cos(angle), std::sin(angle)};
      }
    }
  }
};

// Point i of the circle cut into segments pieces (i == segments closes it).
const std::array<Vector2, kMaxSegments + 1>& UnitCircle(int segments) {
  static const UnitCircles circles;
  return circles.points[static_cast<std::size_t>(segments)];
}

// Round shapes larger than this are cut into pieces that are each checked against the drawing
// area; smaller ones are always drawn whole.
constexpr float kCullRadius = 64.0f;

bool Outside(const PixelRect& area, std::initializer_list<Vector2> corners) {
  float left = 1e30f;
  float top = 1e30f;
  float right = -1e30f;
  float bottom = -1e30f;
  for (Vector2 corner : corners) {
    left = std::min(left, corner.x);
    top = std::min(top, corner.y);
    right = std::max(right, corner.x);
    bottom = std::max(bottom, corner.y);
  }
  return right < area.x || bottom < area.y || left > area.x + area.width || top > area.y + area.height;
}

}  // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer) : renderer(renderer) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  text = std::make_unique<TextRenderer>(*this);
}

Renderer2D::~Renderer2D() = default;

int Renderer2D::OutputWidth() const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return 0;
  return width;
}

int Renderer2D::OutputHeight() const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return 0;
  return height;
}

PixelRect Renderer2D::DrawingArea() const {
  int width = 0;
  int height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer); target != nullptr) {
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  } else if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    width = height = 0;
  }
  return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

PixelRect Renderer2D::VisibleBox() const {
  PixelRect box = DrawingArea();
  if (!clipped) return box;
  const float left = std::max(box.x, clip.x);
  const float top = std::max(box.y, clip.y);
  const float right = std::min(box.x + box.width, clip.x + clip.width);
  const float bottom = std::min(box.y + box.height, clip.y + clip.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

void Renderer2D::Clear(Color color) {
  Flush();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer);
}

void Renderer2D::UseBlendFor(Uint8 alpha) {
  // An opaque colour covers what is under it whether or not it is blended, and SDL's software
  // drawing fills an unblended triangle straight into the picture instead of through a scratch
  // surface of its own.
  SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Renderer2D::Submit(const SDL_Vertex* corners, int count, SDL_Color color) {
  if (count > 0 && color.a != 255) {
    // SDL's software drawing blends each see-through triangle through a scratch surface of its
    // own, even one that covers no pixel: pieces wholly outside the visible box are left out, in
    // pairs from the start, so the pairs that make upright rectangles stay the same pairs.
    const PixelRect box = VisibleBox();
    const auto away = [&](int first) {
      float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
      for (int i = first; i < first + 3; ++i) {
        left = std::min(left, corners[i].position.x);
        right = std::max(right, corners[i].position.x);
        top = std::min(top, corners[i].position.y);
        bottom = std::max(bottom, corners[i].position.y);
      }
      return right < box.x || bottom < box.y || left > box.x + box.width || top > box.y + box.height;
    };
    kept.clear();
    for (int first = 0; first < count; first += 6) {
      const int pieces = std::min(6, count - first);
      bool gone = true;
      for (int piece = first; piece < first + pieces && gone; piece += 3) gone = away(piece);
      if (!gone) kept.insert(kept.end(), corners + first, corners + first + pieces);
    }
    if (kept.size() != static_cast<std::size_t>(count)) {
      if (kept.empty()) return;
      corners = kept.data();
      count = static_cast<int>(kept.size());
    }
  }
  if (count <= 0) return;
  if (batchDepth == 0) {
    UseBlendFor(color.a);
    SDL_RenderGeometry(renderer, nullptr, corners, count, nullptr, 0);
    return;
  }
  const bool blended = color.a != 255;
  // SDL's software drawing fills two triangles that make an upright rectangle as a rectangle,
  // taking them in pairs from the start of each list: every shape starts on a pair, as it did
  // when it was a list of its own.
  if (!batched.empty() && (blended != batchedBlended || (batched.size() / 3) % 2 != 0)) Flush();
  batchedBlended = blended;
  batched.insert(batched.end(), corners, corners + count);
}

void Renderer2D::Flush() {
  if (batched.empty()) return;
  UseBlendFor(batchedBlended ? 0 : 255);
  SDL_RenderGeometry(renderer, nullptr, batched.data(), static_cast<int>(batched.size()), nullptr, 0);
  batched.clear();
}

void Renderer2D::FillRect(const PixelRect& rect, Color color) {
  Flush();
  const SDL_Color c = ToSdl(color);
  UseBlendFor(c.a);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect area{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer, &area);
}

void Renderer2D::OutlineRect(const PixelRect& rect, float thickness, Color color) {
  const float t = std::min({thickness, rect.width / 2, rect.height / 2});
  FillRect({rect.x, rect.y, rect.width, t}, color);
  FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, color);
  FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color);
  FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, color);
}

void Renderer2D::FillCircle(Vector2 centre, float radius, Color color) {
  if (!(radius > 0.0f)) return;
  const SDL_Color c = ToSdl(color);
  const int segments = SegmentsFor(radius);
  vertices.clear();
  vertices.reserve(static_cast<std::size_t>(segments) * 3);
  const PixelRect area = DrawingArea();
  const bool cull = radius > kCullRadius && area.width > 0.0f && area.height > 0.0f;
  const auto& unit = UnitCircle(segments);
  for (std::size_t i = 0; i < static_cast<std::size_t>(segments); ++i) {
    const Vector2 rim0{centre.x + unit[i].x * radius, centre.y + unit[i].y * radius};
    const Vector2 rim1{centre.x + unit[i + 1].x * radius, centre.y + unit[i + 1].y * radius};
    if (cull && Outside(area, {centre, rim0, rim1})) continue;
    vertices.push_back(Vertex(centre, c));
    vertices.push_back(Vertex(rim0, c));
    vertices.push_back(Vertex(rim1, c));
  }
  Submit(vertices.data(), static_cast<int>(vertices.size()), c);
}

void Renderer2D::Ring(Vector2 centre, float outerRadius, float thickness, Color color) {
  if (!(outerRadius > 0.0f) || !(thickness > 0.0f)) return;
  if (thickness >= outerRadius) {
    FillCircle(centre, outerRadius, color);
    return;
  }
  const float innerRadius = outerRadius - thickness;
  const SDL_Color c = ToSdl(color);
  const int segments = SegmentsFor(outerRadius);
  vertices.clear();
  vertices.reserve(static_cast<std::size_t>(segments) * 6);
  // The spawn ring passes far beyond a zoomed-in view: its pieces outside are left out.
  const PixelRect area = DrawingArea();
  const bool cull = outerRadius > kCullRadius && area.width > 0.0f && area.height > 0.0f;
  const auto& unit = UnitCircle(segments);
  for (std::size_t i = 0; i < static_cast<std::size_t>(segments); ++i) {
    const Vector2 a0 = unit[i];
    const Vector2 a1 = unit[i + 1];
    const Vector2 outer0{centre.x + a0.x * outerRadius, centre.y + a0.y * outerRadius};
    const Vector2 outer1{centre.x + a1.x * outerRadius, centre.y + a1.y * outerRadius};
    const Vector2 inner0{centre.x + a0.x * innerRadius, centre.y + a0.y * innerRadius};
    const Vector2 inner1{centre.x + a1.x * innerRadius, centre.y + a1.y * innerRadius};
    if (cull && Outside(area, {outer0, outer1, inner1, inner0})) continue;
    for (Vector2 corner : {outer0, outer1, inner1, outer0, inner1, inner0}) vertices.push_back(Vertex(corner, c));
  }
  Submit(vertices.data(), static_cast<int>(vertices.size()), c);
}

void Renderer2D::FillQuad(const Vector2 (&corners)[4], Color color) {
  const SDL_Color c = ToSdl(color);
  const SDL_Vertex vertices[6] = {Vertex(corners[0], c), Vertex(corners[1], c), Vertex(corners[2], c),
                                  Vertex(corners[0], c), Vertex(corners[2], c), Vertex(corners[3], c)};
  Submit(vertices, 6, c);
}

void Renderer2D::FillFan(Vector2 centre, std::span<const Vector2> rim, Color color) {
  if (rim.size() < 2) return;
  const SDL_Color c = ToSdl(color);
  vertices.clear();
  vertices.reserve(rim.size() * 3);
  for (std::size_t i = 0; i < rim.size(); ++i) {
    // The centre last: SDL's software drawing takes a pair of triangles that start at one shared
    // corner and line up with the axes for a rectangle, and a turned diamond's fan from its
    // centre is such a pair.
    vertices.push_back(Vertex(rim[i], c));
    vertices.push_back(Vertex(rim[(i + 1) % rim.size()], c));
    vertices.push_back(Vertex(centre, c));
  }
  Submit(vertices.data(), static_cast<int>(vertices.size()), c);
}

void Renderer2D::DrawText(std::string_view line, Vector2 topLeft, int scale, Color color, float across) {
  if (line.empty()) return;
  scale = std::max(scale, 1);
  // The typeface's letters are as tall as the pixel font's cell, made smaller only where they
  // would be wider than it.
  const auto cellWidth = static_cast<float>(BitmapFont::TextWidth(line) * scale);
  const auto cellHeight = static_cast<float>(BitmapFont::kGlyphHeight * scale);
  float pixelSize = cellHeight;
  Vector2 size = text->MeasureLine(line, pixelSize);
  for (int tries = 0; tries < 4 && size.x > cellWidth && pixelSize > 1.0f; ++tries) {
    pixelSize = std::max(1.0f, std::min(pixelSize - 1.0f, std::floor(pixelSize * cellWidth / size.x)));
    size = text->MeasureLine(line, pixelSize);
  }
  const float slack = std::max(0.0f, cellWidth - size.x) * std::clamp(across, 0.0f, 1.0f);
  text->DrawLine(line, {topLeft.x + slack, topLeft.y + (cellHeight - size.y) * 0.5f}, pixelSize, color);
}

void Renderer2D::DrawLines(const std::vector<std::string>& lines, Vector2 topLeft, int scale, Color color) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float lineTop = topLeft.y + static_cast<float>(i) * static_cast<float>(BitmapFont::kLineHeight * scale);
    DrawText(lines[i], {topLeft.x, lineTop}, scale, color);
  }
}

namespace {

// Each rounded corner is this many straight pieces: smooth at button sizes, cheap in software.
constexpr int kCornerSegments = 6;

}  // namespace

void Renderer2D::RoundedRim(const PixelRect& rect, float radius, std::vector<Vector2>& out) const {
  out.clear();
  const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  // Corner centres clockwise from the top-left (y down), each swept through its own quarter.
  const Vector2 centres[4] = {{rect.x + r, rect.y + r},
                              {rect.x + rect.width - r, rect.y + r},
                              {rect.x + rect.width - r, rect.y + rect.height - r},
                              {rect.x + r, rect.y + rect.height - r}};
  const float quarter = std::numbers::pi_v<float> / 2;
  for (int corner = 0; corner < 4; ++corner) {
    const float start = std::numbers::pi_v<float> + quarter * static_cast<float>(corner);
    const int pieces = r > 0.0f ? kCornerSegments : 0;
    for (int i = 0; i <= pieces; ++i) {
      const float angle = start + quarter * static_cast<float>(i) / static_cast<float>(std::max(1, pieces));
      out.push_back({centres[corner].x + std::cos(angle) * r, centres[corner].y + std::sin(angle) * r});
    }
  }
}

void Renderer2D::FillRoundedRect(const PixelRect& rect, float radius, Color color) {
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
  if (!(radius > 0.0f)) {
    FillRect(rect, color);
    return;
  }
  const SDL_Color c = ToSdl(color);
  const float r = std::min(radius, std::min(rect.width, rect.height) / 2);
  if (c.a != 255 || r < 2.0f) {
    // See-through boxes stay one fan, which never covers a pixel twice.
    RoundedRim(rect, radius, outerRim);
    FillFan(rect.Centre(), outerRim, color);
    return;
  }
  // A solid box is three bands and four quarter discs rather than one fan from the middle: SDL's
  // software drawing fills a pair of triangles that make an upright rectangle as a rectangle,
  // while each long thin triangle of a fan costs it a test of every pixel of its bounding box.
  // SDL places triangle corners on half pixels, so a quarter disc can come out a pixel short of
  // its straight sides; each band reaches a pixel into the corners, which a solid colour covering
  // some pixels twice does not show, and which the rounded edge still covers for radii of 2 or
  // more.
  const float left = rect.x;
  const float top = rect.y;
  const float right = rect.x + rect.width;
  const float bottom = rect.y + rect.height;
  vertices.clear();
  // SDL cuts a rectangle's corners down to whole pixels; a band is snapped first to the pixels
  // whose middles it covers, as a triangle's are.
  const auto band = [&](float x0, float y0, float x1, float y1) {
    x0 = std::ceil(x0 - 0.5f);
    y0 = std::ceil(y0 - 0.5f);
    x1 = std::ceil(x1 - 0.5f);
    y1 = std::ceil(y1 - 0.5f);
    if (!(x1 > x0) || !(y1 > y0)) return;
    for (Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y0}, Vector2{x1, y1},
                           Vector2{x0, y1}}) {
      vertices.push_back(Vertex(corner, c));
    }
  };
  constexpr float reach = 1.0f;
  band(left, top + r - reach, right, bottom - r + reach);
  band(left + r - reach, top, right - r + reach, top + r - reach);
  band(left + r - reach, bottom - r + reach, right - r + reach, bottom);
  // Corner centres clockwise from the top-left (y down), each swept through its own quarter.
  const Vector2 centres[4] = {{left + r, top + r}, {right - r, top + r}, {right - r, bottom - r}, {left + r, bottom - r}};
  const float quarter = std::numbers::pi_v<float> / 2;
  for (int corner = 0; corner < 4; ++corner) {
    const float start = std::numbers::pi_v<float> + quarter * static_cast<float>(corner);
    const Vector2 middle = centres[corner];
    for (int i = 0; i < kCornerSegments; ++i) {
      const float a0 = start + quarter * static_cast<float>(i) / static_cast<float>(kCornerSegments);
      const float a1 = start + quarter * static_cast<float>(i + 1) / static_cast<float>(kCornerSegments);
      vertices.push_back(Vertex({middle.x + std::cos(a0) * r, middle.y + std::sin(a0) * r}, c));
      vertices.push_back(Vertex({middle.x + std::cos(a1) * r, middle.y + std::sin(a1) * r}, c));
      vertices.push_back(Vertex(middle, c));
    }
  }
  Submit(vertices.data(), static_cast<int>(vertices.size()), c);
}

void Renderer2D::OutlineRoundedRect(const PixelRect& rect, float radius, float thickness, Color color) {
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !(thickness > 0.0f)) return;
  const float t = std::min({thickness, rect.width / 2, rect.height / 2});
  RoundedRim(rect, radius, outerRim);
  RoundedRim({rect.x + t, rect.y + t, rect.width - 2 * t, rect.height - 2 * t}, std::max(0.0f, radius - t), innerRim);
  if (outerRim.size() != innerRim.size()) {
    OutlineRect(rect, t, color);
    return;
  }
  const SDL_Color c = ToSdl(color);
  vertices.clear();
  const std::size_t count = outerRim.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t next = (i + 1) % count;
    for (Vector2 corner : {outerRim[i], outerRim[next], innerRim[next], outerRim[i], innerRim[next], innerRim[i]}) {
      vertices.push_back(Vertex(corner, c));
    }
  }
  Submit(vertices.data(), static_cast<int>(vertices.size()), c);
}

void Renderer2D::FillPie(const PixelRect& rect, float fraction, Color color) {
  const float swept = std::clamp(fraction, 0.0f, 1.0f);
  if (!(swept > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
  const Vector2 centre = rect.Centre();
  const float halfWidth = rect.width / 2;
  const float halfHeight = rect.height / 2;
  // Points where rays from the centre leave the rectangle, so the pie fills the box's corners.
  const auto edgePoint = [&](float angle) {
    const float dx = std::sin(angle);
    const float dy = -std::cos(angle);
    const float reachX = std::fabs(dx) > 1e-6f ? halfWidth / std::fabs(dx) : 1e30f;
    const float reachY = std::fabs(dy) > 1e-6f ? halfHeight / std::fabs(dy) : 1e30f;
    const float reach = std::min(reachX, reachY);
    return Vector2{centre.x + dx * reach, centre.y + dy * reach};
  };
  constexpr int kPieces = 48;
  const int pieces = std::max(1, static_cast<int>(std::ceil(swept * kPieces)));
  const float total = swept * 2.0f * std::numbers::pi_v<float>;
  const SDL_Color c = ToSdl(color);
  vertices.clear();
  for (int i = 0; i < pieces; ++i) {
    const float a0 = total * static_cast<float>(i) / static_cast<float>(pieces);
    const float a1 = total * static_cast<float>(i + 1) / static_cast<float>(pieces);
    vertices.push_back(Vertex(edgePoint(a0), c));
    vertices.push_back(Vertex(edgePoint(a1), c));
    vertices.push_back(Vertex(centre, c));
  }
  Submit(vertices.data(), static_cast<int>(vertices.size()), c);
}

void Renderer2D::SetClip(const PixelRect* rect) {
  Flush();
  if (rect == nullptr) {
    clipped = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  // Whole pixels that the box covers at least half of, as the shapes themselves are filled. A
  // layout may place a box anywhere; its edges are held 2^24 pixels out, far beyond any screen,
  // where SDL's int rectangle holds them and their width.
  const auto edge = [](float at) {
    constexpr float far = 16777216.0f;
    return std::isnan(at) ? 0 : static_cast<int>(std::lround(std::clamp(at, -far, far)));
  };
  const int left = edge(rect->x);
  const int top = edge(rect->y);
  const int right = edge(rect->x + rect->width);
  const int bottom = edge(rect->y + rect->height);
  // SDL reads an empty clip as no clip at all; a box with no area shows nothing instead.
  const SDL_Rect area{left, top, std::max(1, right - left), std::max(1, bottom - top)};
  const SDL_Rect nowhere{-8, -8, 1, 1};
  const SDL_Rect& used = right > left && bottom > top ? area : nowhere;
  clipped = true;
  clip = {static_cast<float>(used.x), static_cast<float>(used.y), static_cast<float>(used.w), static_cast<float>(used.h)};
  SDL_RenderSetClipRect(renderer, &used);
}

}  // namespace redoubt
