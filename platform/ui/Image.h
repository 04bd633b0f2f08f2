#pragma once
// A picture in the user interface: sprite, tint and, for fill bars, how much of it is shown.
// The fill amount stays within 0 to 1; a value that is not a number is refused and logged, so
// a bar fed 0 / 0 keeps its last fill. Drawn while the component is active and enabled.

#include <utility>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace redoubt {

enum class ImageType { Simple, Filled };
// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Image() = default;
  explicit Image(Sprite sprite, Color color = Color::White()) : sprite(std::move(sprite)), color(color) {}

  const Sprite& GetSprite() const { return sprite; }
  void SetSprite(Sprite value) { sprite = std::move(value); }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  ImageType Type() const { return type; }
  void SetType(ImageType value) { type = value; }
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { fillMethod = value; }
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);

 private:
  Sprite sprite;
  Color color;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
};

}  // namespace redoubt
