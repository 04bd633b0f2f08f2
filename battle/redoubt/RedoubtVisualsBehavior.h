#pragma once
// The Redoubt's damage look: the overlay by how hurt it is and the damage number over it.

#include "battle/combat/Damage.h"
#include "battle/combat/SpriteSlot.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace redoubt {

class SceneObject;

class RedoubtVisualsBehavior : public Component {
 public:
  struct Definition {
    SceneObject* damageTextOrigin = nullptr;
    ShapeRenderer* baseDamageSprite = nullptr;
    Sprite baseDamage1{"Redoubt Damage 1"};
    Sprite baseDamage2{"Redoubt Damage 2"};
    Sprite damageIcon{"Damage Icon"};
    Color damageColor{1.0f, 0.3f, 0.25f, 1.0f};
  };

  RedoubtVisualsBehavior() = default;
  explicit RedoubtVisualsBehavior(const Definition& definition);

  void SpawnFloatingText(const Damage& damageData);
  void OnRedoubtHealthChanged(const EventParam& param);

  SceneObject* damageTextOrigin = nullptr;
  SpriteSlot baseDamageSprite;
  Sprite baseDamage1;
  Sprite baseDamage2;
  Sprite damageIcon;
  Color damageColor;
  EventParam onFloatingTextDispatched;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onRedoubtHealthChangedListener;
};

// Where a health ratio, worked out in single precision, falls against the double constants
// 0.66 and 0.33: 0 undamaged, 1 medium damage, 2 heavy damage.
int DamageBand(int health, int maxHealth);

}  // namespace redoubt
