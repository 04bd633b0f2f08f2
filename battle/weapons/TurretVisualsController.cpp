/*
 * Turns health-change events into one of two looks for a turret, plain or damaged. The event
 * handler unpacks current and maximum health and passes them to UpdateTurretVisuals, which sets or
 * clears the head slot and the barrel slots together, so they always agree. No previous health is
 * kept, so healing above the threshold brings the plain look back.
 */
#include "battle/weapons/TurretVisualsController.h"

#include <cstdint>

#include "core/EventParam.h"
#include "core/EventPayloads.h"

namespace redoubt {

TurretVisualsController::TurretVisualsController(const Definition& definition)
    : headDamage1(definition.headDamage1), barrelDamage1(definition.barrelDamage1) {
  headDamageSprite.renderer = definition.headDamageSprite;
  for (ShapeRenderer* barrel : definition.barrelDamageSprites) barrelDamageSprites.push_back(SpriteSlot{{}, barrel});
}

void TurretVisualsController::OnCreated() {
  subscriptions.Listen<&TurretVisualsController::OnRedoubtHealthChanged>(Event::OnRedoubtHealthChanged,
                                                                        onRedoubtHealthChangedListener, this);
  subscriptions.Listen<&TurretVisualsController::OnLoadSettings>(Event::OnLoadSettings, onLoadSettingsListener, this);
  // No damage shows until the first health event arrives.
  headDamageSprite.Clear();
  for (SpriteSlot& barrel : barrelDamageSprites) barrel.Clear();
}

void TurretVisualsController::OnEnabled() { subscriptions.StartListening(); }

void TurretVisualsController::OnDisabled() { subscriptions.StopListening(); }

void TurretVisualsController::OnRedoubtHealthChanged(const EventParam& param) {
  // An event lacking either value leaves the current look alone.
  const auto* health = RedoubtHealthPayload::Health::Read(param);
  const auto* maximum = RedoubtHealthPayload::MaxHealth::Read(param);
  if (health && maximum) UpdateTurretVisuals(*health, *maximum);
}

void TurretVisualsController::OnLoadSettings(const EventParam&) {}

void TurretVisualsController::UpdateTurretVisuals(int health, int maxHealth) {
  const float ratio = static_cast<float>(health) / static_cast<float>(maxHealth);
  // Compared in double: 66 of 100 becomes a float just above 0.66 and still looks undamaged, while
  // 65 of 100 shows damage.
  if (static_cast<double>(ratio) > 0.66) {
    headDamageSprite.Clear();
    for (SpriteSlot& barrel : barrelDamageSprites) barrel.Clear();
  } else {
    headDamageSprite.Set(headDamage1);
    for (SpriteSlot& barrel : barrelDamageSprites) barrel.Set(barrelDamage1);
  }
}

}  // namespace redoubt
