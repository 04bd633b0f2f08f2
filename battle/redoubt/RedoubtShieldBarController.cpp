/*
 * Turns announced shield charges into a bar width. Each announcement sets a new target fraction
 * and restarts the timer t, and Update blends the sprite's width from the old fraction to the new
 * one. Announcements are heard only while the component is enabled.
 */
#include "battle/redoubt/RedoubtShieldBarController.h"

#include <algorithm>

#include "core/EventPayloads.h"
#include "core/IntVariable.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

void RedoubtShieldBarController::OnCreated() {
  // Read before Update ever changes the width, so this is the width of a full bar.
  if (shieldChargeSprite) sliderWidth = shieldChargeSprite->size.x;
  subscriptions.Listen<&RedoubtShieldBarController::OnRedoubtShieldChargeChanged>(
      Event::OnRedoubtShieldChargeChanged, onRedoubtShieldChargeChangedListener, this);
}

void RedoubtShieldBarController::OnEnabled() {
  subscriptions.StartListening();
  oldSliderValue = currentSliderValue;
  // Each enabling sends the bar towards empty until a charge is announced.
  currentSliderValue = 0.0f;
  t = 0.0f;
}

void RedoubtShieldBarController::OnDisabled() { subscriptions.StopListening(); }

void RedoubtShieldBarController::OnFirstFrame() {
  if (shieldChargeSprite) shieldChargeSprite->color = shieldChargeGradient.Evaluate(1.0f);
}

void RedoubtShieldBarController::OnRedoubtShieldChargeChanged(const EventParam& param) {
  const auto* charge = ShieldChargePayload::Charge::Read(param);
  const auto* maximum = ShieldChargePayload::MaxCharge::Read(param);
  if (charge && maximum) UpdateShieldChargeVisuals(*charge, *maximum);
}

void RedoubtShieldBarController::UpdateShieldChargeVisuals(int shieldCharge, int maxCharge) {
  oldSliderValue = currentSliderValue;
  // Both are cast so the division keeps its fraction: 30 of 120 gives 0.25.
  currentSliderValue = static_cast<float>(shieldCharge) / static_cast<float>(maxCharge);
  t = 0.0f;
}

void RedoubtShieldBarController::Update(float deltaTime) {
  if (shieldChargeSprite) {
    shieldChargeSprite->size.x =
        sliderWidth * (oldSliderValue + std::clamp(t, 0.0f, 1.0f) * (currentSliderValue - oldSliderValue));
  }
  // At five per second a glide takes 0.2 seconds; t runs on past 1, and the clamp holds the bar at
  // its target.
  t += deltaTime * 5.0f;
}

}  // namespace redoubt
