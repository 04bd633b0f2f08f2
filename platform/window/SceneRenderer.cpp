#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/BitmapFont.h"
#include "platform/window/Renderer2D.h"
#include "platform/window/UiLayout.h"
#include "platform/window/WorldView.h"

namespace redoubt {

namespace {

constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kTitleColor{1.0f, 0.85f, 0.4f, 1.0f};
constexpr Color kLabelColor{0.92f, 0.92f, 0.92f, 1.0f};
constexpr Color kDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kOnColor{0.3f, 0.85f, 0.45f, 1.0f};
constexpr Color kButtonColor{0.2f, 0.35f, 0.6f, 1.0f};
constexpr Color kCoinColor{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color kCoinRimColor{0.7f, 0.5f, 0.1f, 1.0f};

// The pointed shapes as points around a unit circle, the first along the object's facing (+x).
template <std::size_t N>
std::array<Vector2, N> Outline(float innerRadius, float sideStretch) {
  std::array<Vector2, N> points{};
  for (std::size_t i = 0; i < N; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(N);
    const float radius = (i % 2 == 1) ? innerRadius : 1.0f;
    points[i] = {std::cos(angle) * radius, std::sin(angle) * radius * sideStretch};
  }
  return points;
}

struct Outlines {
  std::array<Vector2, 3> triangle = Outline<3>(1.0f, 1.0f);
  // Narrower across than along, so it never reads as a turned box.
  std::array<Vector2, 4> diamond = Outline<4>(1.0f, 0.6f);
  std::array<Vector2, 6> hexagon = Outline<6>(1.0f, 1.0f);
  std::array<Vector2, 10> star = Outline<10>(0.45f, 1.0f);
};

const Outlines& ShapeOutlines() {
  static const Outlines outlines;
  return outlines;
}

std::span<const Vector2> OutlineOf(ShapeKind kind) {
  const Outlines& outlines = ShapeOutlines();
  switch (kind) {
    case ShapeKind::Triangle: return outlines.triangle;
    case ShapeKind::Diamond: return outlines.diamond;
    case ShapeKind::Hexagon: return outlines.hexagon;
    case ShapeKind::Star: return outlines.star;
    default: return {};
  }
}

// How large a world label's letters are drawn: the default label size (36) gives two screen
// pixels per font pixel, which reads at phone distance without hiding what it names.
int WorldTextScale(float fontSize) {
  return std::clamp(static_cast<int>(std::lround(fontSize / 18.0f)), 1, 4);
}

Vector2 Rotate(Vector2 v, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void SceneRenderer::DrawWorld(const Scene& scene, const WorldView& view, Renderer2D& renderer) {
  renderer.Clear(background);
  ShapeRenderer::EnabledIn(scene, shapes);
  // Lowest sorting order first, equal orders in the scene's order. A stable sort would ask for a
  // buffer every frame; the position as a second key sorts the same in place.
  drawOrder.clear();
  for (std::size_t i = 0; i < shapes.size(); ++i) drawOrder.push_back({shapes[i]->sortingOrder, i, shapes[i]});
  std::sort(drawOrder.begin(), drawOrder.end(), [](const Drawn& a, const Drawn& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.position < b.position;
  });
  const float pixelsPerUnit = view.PixelsPerUnit();
  for (const Drawn& drawn : drawOrder) {
    const ShapeRenderer* shape = drawn.shape;
    const SceneObject& object = shape->Object();
    const Vector3 scale = object.LossyScale();
    const float rotation = object.Rotation();
    const Vector2 centre =
        object.Position().XY() + Rotate({shape->offset.x * scale.x, shape->offset.y * scale.y}, rotation);
    // A circle under an uneven scale is drawn round, as large as its larger axis.
    const float roundScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    switch (shape->shape) {
      case ShapeKind::Triangle:
      case ShapeKind::Diamond:
      case ShapeKind::Hexagon:
      case ShapeKind::Star: {
        const std::span<const Vector2> outline = OutlineOf(shape->shape);
        const float radius = shape->size.x * 0.5f;
        rim.clear();
        for (Vector2 point : outline) {
          const Vector2 local{point.x * radius * scale.x, point.y * radius * scale.y};
          rim.push_back(view.WorldToPixel(centre + Rotate(local, rotation)));
        }
        renderer.FillFan(view.WorldToPixel(centre), rim, shape->color);
        break;
      }
      case ShapeKind::Circle:
        renderer.FillCircle(view.WorldToPixel(centre), shape->size.x * 0.5f * roundScale * pixelsPerUnit, shape->color);
        break;
      case ShapeKind::Ring:
        renderer.Ring(view.WorldToPixel(centre), shape->size.x * 0.5f * roundScale * pixelsPerUnit,
                      shape->thickness * roundScale * pixelsPerUnit, shape->color);
        break;
      case ShapeKind::Box: {
        const float halfWidth = shape->size.x * 0.5f * scale.x;
        const float halfHeight = shape->size.y * 0.5f * scale.y;
        const Vector2 local[4] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight},
                                  {-halfWidth, halfHeight}};
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = view.WorldToPixel(centre + Rotate(local[i], rotation));
        renderer.FillQuad(corners, shape->color);
        break;
      }
    }
  }
}

void SceneRenderer::DrawWorldTexts(const SceneObject* root, const WorldView& view, Renderer2D& renderer) const {
  if (root == nullptr || !root->ActiveInHierarchy()) return;
  if (const Text* text = root->GetComponent<Text>(); text != nullptr && text->IsActiveAndEnabled()) {
    const std::string_view plain = text->PlainText();
    if (!plain.empty()) {
      const int scale = WorldTextScale(text->FontSize());
      int lineCount = 1;
      for (char c : plain) lineCount += c == '\n' ? 1 : 0;
      const Vector2 at = view.WorldToPixel(root->Position().XY());
      const float lineHeight = static_cast<float>(BitmapFont::kLineHeight * scale);
      float top = at.y - static_cast<float>(BitmapFont::TextHeight(lineCount) * scale) * 0.5f;
      std::size_t start = 0;
      while (start <= plain.size()) {
        std::size_t end = plain.find('\n', start);
        if (end == std::string_view::npos) end = plain.size();
        const std::string_view line = plain.substr(start, end - start);
        const float width = static_cast<float>(BitmapFont::TextWidth(line) * scale);
        renderer.DrawText(line, {at.x - width * 0.5f, top}, scale, text->GetColor(), 0.5f);
        top += lineHeight;
        start = end + 1;
      }
    }
  }
  for (const SceneObject* child : root->Children()) DrawWorldTexts(child, view, renderer);
}

void SceneRenderer::DrawMoney(const UiLayout& layout, std::string_view amount, Renderer2D& renderer) const {
  const PixelRect& area = layout.MoneyArea();
  const int scale = layout.TextScale();
  const float radius = area.height / 2 - UiLayout::kPadding / 2;
  renderer.FillCircle(layout.CoinPoint(), radius, kCoinColor);
  renderer.Ring(layout.CoinPoint(), radius, std::max(1.0f, radius * 0.2f), kCoinRimColor);
  const float textTop = area.y + (area.height - static_cast<float>(BitmapFont::kGlyphHeight * scale)) / 2;
  renderer.DrawText(amount, {area.x + area.height + UiLayout::kPadding, textTop}, scale, kTitleColor);
}

void SceneRenderer::DrawUi(const UiLayout& layout, Renderer2D& renderer) const {
  const int scale = layout.TextScale();
  const float padding = UiLayout::kPadding;
  for (const UiPanelBox& panel : layout.Panels()) {
    renderer.FillRect(panel.rect, kPanelColor);
    const Vector2 titleAt{panel.titleRect.x + padding, panel.titleRect.y + padding};
    renderer.DrawLines(panel.titleLines, titleAt, scale, kTitleColor);
    for (const UiWidgetBox& widget : panel.widgets) {
      const bool takesInput = widget.widget->TakesInput();
      const Color textColor = takesInput ? kLabelColor : kDisabledColor;
      if (widget.toggle != nullptr) {
        renderer.OutlineRect(widget.box, static_cast<float>(scale), textColor);
        if (widget.toggle->IsOn()) {
          const float inset = static_cast<float>(scale) * 2.0f;
          renderer.FillRect({widget.box.x + inset, widget.box.y + inset, widget.box.width - 2 * inset,
                             widget.box.height - 2 * inset},
                            takesInput ? kOnColor : kDisabledColor);
        }
      } else {
        renderer.FillRect(widget.box, takesInput ? kButtonColor : kDisabledColor);
      }
      renderer.DrawLines(widget.labelLines, {widget.label.x, widget.label.y}, scale, textColor);
    }
  }
}

}  // namespace redoubt
