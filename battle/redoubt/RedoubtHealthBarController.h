/*
 * Declares a component that stretches and colours a sprite by the share of health left. Its state
 * is a glide between two shares, which each health event restarts and Update carries on.
 */
#pragma once
// The health bar under the Redoubt, gliding to each new health.

#include "battle/redoubt/ColorGradient.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class ShapeRenderer;

class RedoubtHealthBarController : public Component {
 public:
  struct Definition {
    ColorGradient healthBarGradient = ColorGradient::RedToGreen();
    ShapeRenderer* healthBarSprite = nullptr;
  };

  RedoubtHealthBarController() = default;
  explicit RedoubtHealthBarController(const Definition& definition)
      : healthBarGradient(definition.healthBarGradient), healthBarSprite(definition.healthBarSprite) {}

  void OnRedoubtHealthChanged(const EventParam& param);

  ColorGradient healthBarGradient;
  // May be null: the glide still runs, but nothing is drawn.
  ShapeRenderer* healthBarSprite = nullptr;
  // Target share of the glide; 1 means full health.
  float newSliderValue = 1.0f;
  float oldSliderValue = 1.0f;
  // Progress of the glide. Starting at 1 with both shares at 1, the bar opens full and at rest.
  float t = 1.0f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void Update(float deltaTime) override;

 private:
  EventSubscriptions subscriptions;
  EventListener onRedoubtHealthChangedListener;
};

}  // namespace redoubt
