#pragma once
// The attacker's looks: its body drawn from shapes, its shape telling how it attacks and its
// colour how it defends, and a shadow that falls away from the sun.

#include "platform/Component.h"
#include "platform/Sprite.h"

namespace redoubt {

class AttackerData;
class SceneObject;
class ShapeRenderer;

class AttackerVisualsBehavior : public Component {
 public:
  struct Definition {
    ShapeRenderer* body = nullptr;
    ShapeRenderer* shadow = nullptr;  // on its own child object
    SceneObject* sun = nullptr;
  };

  AttackerVisualsBehavior() = default;
  explicit AttackerVisualsBehavior(const Definition& definition)
      : body(definition.body), shadow(definition.shadow), sun(definition.sun) {}

  void Initialize(const AttackerData& attackerData);

  ShapeRenderer* body = nullptr;
  ShapeRenderer* shadow = nullptr;
  Sprite shadowSprite;      // empty: no shadow
  Sprite imageLibraryView;  // the look the kind names
  SceneObject* sun = nullptr;
  float flightHeight = 0.2f;

 protected:
  void Update(float deltaTime) override;
};

}  // namespace redoubt
