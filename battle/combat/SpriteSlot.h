#pragma once
// A picture slot over part of a battlefield object (a damage overlay, a damaged barrel): the
// picture shown, if any, and the shape that stands for it on screen.

#include "platform/ShapeRenderer.h"
#include "platform/Sprite.h"

namespace redoubt {

struct SpriteSlot {
  Sprite sprite;                     // empty name: nothing shown
  ShapeRenderer* renderer = nullptr;  // drawn while a picture is set; may be none

  void Set(const Sprite& picture) {
    if (sprite != picture) sprite = picture;
    if (renderer) renderer->SetEnabled(!sprite.name.empty());
  }
  void Clear() { Set(Sprite{}); }
  bool Shows(const Sprite& picture) const { return sprite == picture; }
};

}  // namespace redoubt
