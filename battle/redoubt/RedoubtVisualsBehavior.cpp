/*
 * Picks a damage overlay from the health ratio and sends out floating damage numbers. The overlay
 * follows health events, while SpawnFloatingText is called directly with the damage. That method
 * refills and triggers a single payload, which OnCreated has to build first.
 */
#include "battle/redoubt/RedoubtVisualsBehavior.h"

#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/NumberFormatter.h"
#include "platform/SceneObject.h"

namespace redoubt {

// The float quotient is widened before comparing, which decides the edges: 66/100 becomes about
// 0.66000003, just above the double 0.66, and gives 0; likewise 33/100 gives 1. Health below 0
// gives 2.
int DamageBand(int health, int maxHealth) {
  const float f = static_cast<float>(health) / static_cast<float>(maxHealth);
  const double ratio = static_cast<double>(f);
  if (ratio > 0.66) return 0;
  if (ratio > 0.33) return 1;
  return 2;
}

RedoubtVisualsBehavior::RedoubtVisualsBehavior(const Definition& definition)
    : damageTextOrigin(definition.damageTextOrigin),
      baseDamage1(definition.baseDamage1),
      baseDamage2(definition.baseDamage2),
      damageIcon(definition.damageIcon),
      damageColor(definition.damageColor) {
  baseDamageSprite.renderer = definition.baseDamageSprite;
}

void RedoubtVisualsBehavior::OnCreated() {
  // The fallback must come before Make, which is handed this pointer.
  if (!damageTextOrigin) damageTextOrigin = &Object();
  onFloatingTextDispatched = FloatingTextPayload::Make(damageTextOrigin, FloatingTextType::Damage);
  subscriptions.Listen<&RedoubtVisualsBehavior::OnRedoubtHealthChanged>(Event::OnRedoubtHealthChanged,
                                                                       onRedoubtHealthChangedListener, this);
  // No overlay shows until a health event selects one.
  baseDamageSprite.Clear();
}

void RedoubtVisualsBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtVisualsBehavior::OnDisabled() { subscriptions.StopListening(); }

void RedoubtVisualsBehavior::SpawnFloatingText(const Damage& damageData) {
  FloatingTextPayload::Text::Write(onFloatingTextDispatched,
                                   NumberFormatter::FormatBigNumber(damageData.Calculate(), true));
  FloatingTextPayload::Tint::Write(onFloatingTextDispatched, damageColor);
  // The payload gets the address of this component's own icon, so the component has to outlive any
  // use of it.
  FloatingTextPayload::Icon::Write(onFloatingTextDispatched, &damageIcon);
  FloatingTextPayload::Kind::Write(onFloatingTextDispatched, FloatingTextType::Damage);
  FloatingTextPayload::Delay::Write(onFloatingTextDispatched, 0.1f);
  EventManager::TriggerEvent(Event::OnFloatingTextDispatched, onFloatingTextDispatched);
}

void RedoubtVisualsBehavior::OnRedoubtHealthChanged(const EventParam& param) {
  const auto* health = RedoubtHealthPayload::Health::Read(param);
  const auto* maximum = RedoubtHealthPayload::MaxHealth::Read(param);
  // If either number is missing, the current overlay stays.
  if (!health || !maximum) return;
  switch (DamageBand(*health, *maximum)) {
    case 0: baseDamageSprite.Clear(); break;
    case 1: baseDamageSprite.Set(baseDamage1); break;
    default: baseDamageSprite.Set(baseDamage2); break;
  }
}

}  // namespace redoubt
