#pragma once
// The look of a shot and the physics layer it flies on.

#include "core/DataAsset.h"
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace redoubt {

class BulletData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const redoubt::Sprite& Sprite() const { return sprite; }
  float Scale() const { return scale; }
  const redoubt::Color& Color() const { return color; }
  const redoubt::Color& SplashColor() const { return splashColor; }
  bool DisplayTrail() const { return displayTrail; }
  int Layer() const { return layer; }

  redoubt::Sprite sprite;
  float scale = 1.0f;
  redoubt::Color color = Color::White();        // tint, trail and explosion start colour
  redoubt::Color splashColor = Color::White();  // hit effect start colour
  bool displayTrail = true;
  int layer = 0;
};

}  // namespace redoubt
