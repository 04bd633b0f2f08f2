/*
 * Drives the health bar in two stages: a health event sets the colour at once and a new target
 * width, and Update then moves the width there over the following frames. The two stages share
 * oldSliderValue, newSliderValue and t. Listeners are set up in OnCreated and run while the
 * component is enabled.
 */
#include "battle/redoubt/RedoubtHealthBarController.h"

#include <algorithm>

#include "core/EventParam.h"
#include "core/EventPayloads.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

void RedoubtHealthBarController::OnCreated() {
  subscriptions.Listen<&RedoubtHealthBarController::OnRedoubtHealthChanged>(Event::OnRedoubtHealthChanged,
                                                                           onRedoubtHealthChangedListener, this);
}

void RedoubtHealthBarController::OnEnabled() { subscriptions.StartListening(); }

void RedoubtHealthBarController::OnDisabled() { subscriptions.StopListening(); }

void RedoubtHealthBarController::OnFirstFrame() {
  if (healthBarSprite) healthBarSprite->color = healthBarGradient.Evaluate(1.0f);
}

void RedoubtHealthBarController::OnRedoubtHealthChanged(const EventParam& param) {
  // Read through the same payload accessors with which RedoubtHealthBehavior writes, so the
  // argument layout must change for both together.
  const auto* health = RedoubtHealthPayload::Health::Read(param);
  const auto* maximum = RedoubtHealthPayload::MaxHealth::Read(param);
  if (!health || !maximum) return;
  // A fall takes health below 0; the bar empties there and never turns inside out.
  const float fill = std::max(0.0f, static_cast<float>(*health) / static_cast<float>(*maximum));
  if (healthBarSprite) healthBarSprite->color = healthBarGradient.Evaluate(fill);
  oldSliderValue = newSliderValue;
  newSliderValue = fill;
  t = 0.0f;
}

void RedoubtHealthBarController::Update(float deltaTime) {
  if (healthBarSprite) {
    // Going from 0.8 to 0.4, a quarter of the way shows 0.7.
    const float shown = oldSliderValue + std::clamp(t, 0.0f, 1.0f) * (newSliderValue - oldSliderValue);
    healthBarSprite->size.x = shown * 1.21f + 0.5f;
  }
  t += deltaTime * 5.0f;
}

}  // namespace redoubt
