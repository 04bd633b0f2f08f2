/*
 * Keeps the state of one glide: the full width, the fractions at both ends and the progress
 * between them. The event handler unpacks the charge and hands it to UpdateShieldChargeVisuals,
 * which sets up the glide that Update then draws.
 */
#pragma once
// The shield's charge bar, gliding to each new charge.

#include "battle/redoubt/ColorGradient.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace redoubt {

class IntVariable;
class ShapeRenderer;

class RedoubtShieldBarController : public Component {
 public:
  struct Definition {
    // Only its colour at 1 is used, set once on the first frame; the bar's colour does not follow
    // the charge.
    ColorGradient shieldChargeGradient = ColorGradient::DeepToSkyBlue();
    ShapeRenderer* shieldChargeSprite = nullptr;
    IntVariable* maxShieldCharge = nullptr;
  };

  RedoubtShieldBarController() = default;
  explicit RedoubtShieldBarController(const Definition& definition)
      : shieldChargeGradient(definition.shieldChargeGradient),
        shieldChargeSprite(definition.shieldChargeSprite),
        maxShieldCharge(definition.maxShieldCharge) {}

  void OnRedoubtShieldChargeChanged(const EventParam& param);
  void UpdateShieldChargeVisuals(int shieldCharge, int maxShieldCharge);

  ColorGradient shieldChargeGradient;
  ShapeRenderer* shieldChargeSprite = nullptr;
  IntVariable* maxShieldCharge = nullptr;
  EventListener onRedoubtShieldChargeChangedListener;
  // Width of the full bar, replaced by the sprite's own width at creation.
  float sliderWidth = 1.0f;
  // Fraction of the full width the bar is heading for; oldSliderValue is the one it leaves.
  float currentSliderValue = 0.0f;
  float oldSliderValue = 0.0f;
  // Progress of the glide: 0 at its start, 1 or more once the target is reached.
  float t = 1.0f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void Update(float deltaTime) override;

 private:
  EventSubscriptions subscriptions;
};

}  // namespace redoubt
