#pragma once
// The damage look of a rotating turret: a damaged head and barrels once the Redoubt is down to
// two thirds of its health or less.

#include <vector>

#include "battle/combat/SpriteSlot.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;

class TurretVisualsController : public Component {
 public:
  struct Definition {
    ShapeRenderer* headDamageSprite = nullptr;
    Sprite headDamage1{"Turret Head Damage"};
    std::vector<ShapeRenderer*> barrelDamageSprites;
    Sprite barrelDamage1{"Turret Barrel Damage"};
  };

  TurretVisualsController() = default;
  explicit TurretVisualsController(const Definition& definition);

  void UpdateTurretVisuals(int health, int maxHealth);
  void OnRedoubtHealthChanged(const EventParam& param);
  void OnLoadSettings(const EventParam& param);

  SpriteSlot headDamageSprite;
  Sprite headDamage1;
  std::vector<SpriteSlot> barrelDamageSprites;
  Sprite barrelDamage1;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onRedoubtHealthChangedListener;
  EventListener onLoadSettingsListener;
};

}  // namespace redoubt
