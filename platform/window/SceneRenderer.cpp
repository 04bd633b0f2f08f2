#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <string_view>

#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/BitmapFont.h"
#include "platform/window/ColourBlindPalette.h"
#include "platform/window/Renderer2D.h"
#include "platform/window/TextRenderer.h"
#include "platform/window/WorldView.h"

namespace redoubt {

namespace {

constexpr Color kTitleColor{1.0f, 0.85f, 0.4f, 1.0f};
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

// A floating text's icon and its shadow are its children of these names, shown while enabled.
const Image* ChildImage(const SceneObject& object, std::string_view name) {
  const SceneObject* child = object.FindChild(name);
  if (child == nullptr || !child->ActiveInHierarchy()) return nullptr;
  const Image* image = child->GetComponent<Image>();
  return image != nullptr && image->IsActiveAndEnabled() && !image->GetSprite().name.empty() ? image : nullptr;
}

const Image* WorldTextIcon(const SceneObject& object) { return ChildImage(object, "Icon"); }
const Image* WorldTextIconShadow(const SceneObject& object) { return ChildImage(object, "Icon Shadow"); }

// No picture files: an icon is a small badge whose look the sprite's name picks (coins gold and
// round, crystals a violet diamond, experience a green star), tinted by the image's colour.
void DrawIcon(Renderer2D& renderer, const Image& image, const PixelRect& box, bool shadow) {
  const std::string& name = image.GetSprite().name;
  const auto has = [&name](std::string_view word) { return name.find(word) != std::string::npos; };
  const Color tint = image.GetColor();
  Color base{0.95f, 0.75f, 0.2f, 1.0f};
  ShapeKind kind = ShapeKind::Circle;
  if (has("Crystal") || has("Research")) {
    base = {0.7f, 0.45f, 1.0f, 1.0f};
    kind = ShapeKind::Diamond;
  } else if (has("Exp") || has("Level") || has("Star")) {
    base = {0.45f, 0.95f, 0.5f, 1.0f};
    kind = ShapeKind::Star;
  }
  const Color color = shadow ? tint : Color{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
  if (color.a <= 0.0f) return;
  const Vector2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  const float radius = box.height * 0.45f;
  if (kind == ShapeKind::Circle) {
    renderer.FillCircle(centre, radius, color);
    return;
  }
  // Diamonds stand upright here, unlike the battlefield's, which face along +x.
  std::array<Vector2, 10> rim{};
  const std::span<const Vector2> outline = OutlineOf(kind);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    rim[i] = {centre.x + outline[i].y * radius, centre.y - outline[i].x * radius};
  }
  renderer.FillFan(centre, std::span<const Vector2>(rim.data(), outline.size()), color);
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
  worldTexts.clear();
  ShapeRenderer::EnabledIn(scene, shapes);
  // Lowest sorting order first, equal orders in the scene's order. A stable sort would ask for a
  // buffer every frame; the position as a second key sorts the same in place.
  drawOrder.clear();
  for (std::size_t i = 0; i < shapes.size(); ++i) drawOrder.push_back({shapes[i]->sortingOrder, i, shapes[i]});
  std::sort(drawOrder.begin(), drawOrder.end(), [](const Drawn& a, const Drawn& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.position < b.position;
  });
  const float pixelsPerUnit = view.PixelsPerUnit();
  // Most of a crowded field lies beyond the edges of a zoomed-in view; a shape whose bounding
  // circle misses the drawing area is not handed to the renderer at all.
  const auto outputWidth = static_cast<float>(renderer.OutputWidth());
  const auto outputHeight = static_cast<float>(renderer.OutputHeight());
  const bool cull = outputWidth > 0.0f && outputHeight > 0.0f;
  const auto outside = [&](Vector2 pixel, float reach) {
    reach += 1.0f;
    return cull && (pixel.x + reach < 0.0f || pixel.y + reach < 0.0f || pixel.x - reach > outputWidth ||
                    pixel.y - reach > outputHeight);
  };
  const Renderer2D::Batch batch(renderer);
  for (const Drawn& drawn : drawOrder) {
    const ShapeRenderer* shape = drawn.shape;
    const SceneObject& object = shape->Object();
    const Vector3 scale = object.LossyScale();
    const float rotation = object.Rotation();
    const Vector2 centre =
        object.Position().XY() + Rotate({shape->offset.x * scale.x, shape->offset.y * scale.y}, rotation);
    // A circle under an uneven scale is drawn round, as large as its larger axis.
    const float roundScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float halfLength = shape->shape == ShapeKind::Box ? std::hypot(shape->size.x, shape->size.y) * 0.5f
                                                            : std::fabs(shape->size.x) * 0.5f;
    if (outside(view.WorldToPixel(centre), halfLength * roundScale * pixelsPerUnit)) continue;
    const Color color = colourBlind ? ColourBlindSafe(shape->color) : shape->color;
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
        renderer.FillFan(view.WorldToPixel(centre), rim, color);
        break;
      }
      case ShapeKind::Circle:
        renderer.FillCircle(view.WorldToPixel(centre), shape->size.x * 0.5f * roundScale * pixelsPerUnit, color);
        break;
      case ShapeKind::Ring:
        renderer.Ring(view.WorldToPixel(centre), shape->size.x * 0.5f * roundScale * pixelsPerUnit,
                      shape->thickness * roundScale * pixelsPerUnit, color);
        break;
      case ShapeKind::Box: {
        const float halfWidth = shape->size.x * 0.5f * scale.x;
        const float halfHeight = shape->size.y * 0.5f * scale.y;
        const Vector2 local[4] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight},
                                  {-halfWidth, halfHeight}};
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = view.WorldToPixel(centre + Rotate(local[i], rotation));
        renderer.FillQuad(corners, color);
        if (shape->pattern == ShapePattern::Segmented) {
          // Notches a third of a segment wide, from the bar's left end, as dark as the field.
          const float step = ShapeRenderer::kSegmentLength * std::fabs(scale.x);
          const float notch = step / 3.0f;
          const Color dark{background.r, background.g, background.b, 0.85f * color.a};
          for (float left = -halfWidth + step - notch; left + notch <= halfWidth; left += step) {
            const Vector2 band[4] = {{left, -halfHeight}, {left + notch, -halfHeight}, {left + notch, halfHeight},
                                     {left, halfHeight}};
            Vector2 notchCorners[4];
            for (int i = 0; i < 4; ++i) notchCorners[i] = view.WorldToPixel(centre + Rotate(band[i], rotation));
            renderer.FillQuad(notchCorners, dark);
          }
        }
        break;
      }
    }
  }
}

void SceneRenderer::DrawWorldTexts(const SceneObject* root, const WorldView& view, Renderer2D& renderer) {
  if (root == nullptr || !root->ActiveInHierarchy()) return;
  // The icons of consecutive labels go to SDL together.
  const Renderer2D::Batch batch(renderer);
  const Text* text = root->GetComponent<Text>();
  if (text != nullptr && text->IsActiveAndEnabled() && !text->PlainText().empty()) {
    const float pixelsPerUnit = view.PixelsPerUnit() * std::fabs(root->LossyScale().y) * textScale;
    const std::vector<TextRun>& runs = text->Runs();
    TextRenderer& letters = renderer.Text();
    const Vector2 size = letters.Measure(runs, 0.0f, pixelsPerUnit);
    const Vector2 at = view.WorldToPixel(root->Position().XY());
    const Image* icon = WorldTextIcon(*root);
    // The icon is a square as tall as the text; text and icon together are centred.
    const float iconWidth = icon != nullptr ? size.y * 1.1f : 0.0f;
    const float whole = size.x + iconWidth;
    float left = at.x - whole * 0.5f;
    float top = at.y - size.y * 0.5f;
    // A label over something at the screen's edge ("Reflect", a boss's name) is pulled in whole
    // rather than cut off; one whose anchor is off the screen stays with it.
    const auto width = static_cast<float>(view.screenWidth);
    const auto height = static_cast<float>(view.screenHeight);
    if (at.x >= 0.0f && at.x <= width && whole <= width) left = std::clamp(left, 0.0f, width - whole);
    if (at.y >= 0.0f && at.y <= height && size.y <= height) top = std::clamp(top, 0.0f, height - size.y);
    DrawnWorldText& drawn = worldTexts.emplace_back();
    drawn.text = text;
    drawn.pixelsPerUnit = pixelsPerUnit;
    drawn.box = {left + iconWidth, top, size.x, size.y};
    if (icon != nullptr) {
      drawn.icon = icon;
      drawn.iconBox = {left, drawn.box.y, size.y, size.y};
      const float shadowOffset = std::max(1.0f, size.y * 0.08f);
      const Image* shadow = WorldTextIconShadow(*root);
      if (shadow != nullptr) {
        DrawIcon(renderer, *shadow, {left + shadowOffset, drawn.box.y + shadowOffset, size.y, size.y}, true);
      }
      DrawIcon(renderer, *icon, drawn.iconBox, false);
    }
    letters.DrawMeasured(runs, text->GetColor(), drawn.box, pixelsPerUnit);
  }
  for (const SceneObject* child : root->Children()) DrawWorldTexts(child, view, renderer);
}

void SceneRenderer::DrawMoney(const PixelRect& area, std::string_view amount, Renderer2D& renderer) const {
  constexpr float padding = 4.0f;
  const float radius = area.height / 2 - padding / 2;
  const Vector2 coin = CoinPoint(area);
  renderer.FillCircle(coin, radius, kCoinColor);
  renderer.Ring(coin, radius, std::max(1.0f, radius * 0.2f), kCoinRimColor);
  const int scale = std::max(1, static_cast<int>((area.height - 2 * padding) / BitmapFont::kGlyphHeight));
  const float textTop = area.y + (area.height - static_cast<float>(BitmapFont::kGlyphHeight * scale)) / 2;
  renderer.DrawText(amount, {area.x + area.height + padding, textTop}, scale, kTitleColor);
}

}  // namespace redoubt
