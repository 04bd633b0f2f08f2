/*
 * Declares the four display components, each with a Definition whose values the constructor copies
 * into public fields. The objects behind the pointers are borrowed: nothing here deletes them, so
 * they have to outlive the component that uses them. Each component pairs its subscriptions with
 * one listener for each event it hears, including where one handler serves several events.
 */
#pragma once
// What shows the Redoubt's state: the health bar under it, the status line, the turret range
// circle a tap on the Redoubt cycles through, and the switch that puts the shield up once its
// feature is unlocked.

#include <cstdint>
#include <vector>

#include "battle/redoubt/ColorGradient.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class FloatVariable;
class IntVariable;
class SceneObject;
class SettingData;
class ShapeRenderer;
class Text;
class TriggerArea;

// Holds the two ends of a slide and its progress. An event sets a new target, and Update moves the
// drawn width towards it.
class RedoubtHealthBarController : public Component {
 public:
  struct Definition {
    // The red to green default exists only here; a default-constructed controller gets whatever
    // ColorGradient's own constructor sets.
    ColorGradient healthBarGradient = ColorGradient::RedToGreen();
    ShapeRenderer* healthBarSprite = nullptr;
  };

  RedoubtHealthBarController() = default;
  explicit RedoubtHealthBarController(const Definition& definition)
      : healthBarGradient(definition.healthBarGradient), healthBarSprite(definition.healthBarSprite) {}

  void OnRedoubtHealthChanged(const EventParam& param);

  ColorGradient healthBarGradient;
  ShapeRenderer* healthBarSprite = nullptr;
  // Fractions of maximum health. With both at 1.0 and t at 1.0, the bar starts full and at rest.
  float newSliderValue = 1.0f;
  float oldSliderValue = 1.0f;
  // Progress of the slide, where 0 is the old value and 1 or more is the new one.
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

// Builds one line from two kinds of source: health remembered from the last event, and repair and
// shield figures read from shared variables at the moment of writing.
class RedoubtStatusTextController : public Component {
 public:
  struct Definition {
    Text* redoubtStatusText = nullptr;  // none: the Text on the controller's object
    FloatVariable* redoubtAutoRepair = nullptr;
    FeatureUnlockData* redoubtShieldUnlock = nullptr;  // none: the shield part is never shown
    IntVariable* redoubtShieldCharge = nullptr;
    IntVariable* redoubtShieldMaxCharge = nullptr;
  };

  RedoubtStatusTextController() = default;
  explicit RedoubtStatusTextController(const Definition& definition)
      : redoubtStatusText(definition.redoubtStatusText),
        redoubtAutoRepair(definition.redoubtAutoRepair),
        redoubtShieldUnlock(definition.redoubtShieldUnlock),
        redoubtShieldCharge(definition.redoubtShieldCharge),
        redoubtShieldMaxCharge(definition.redoubtShieldMaxCharge) {}

  // Also hears OnRedoubtMaxHealthChanged, whose missing payload leaves everything as it is.
  void OnRedoubtHealthChanged(const EventParam& param);
  void OnRedoubtShieldChargeChanged(const EventParam& param);
  // Can be called at any time, as it needs no event. Before the first health event it writes 0/0,
  // the starting values of the two fields.
  void UpdateText();

  Text* redoubtStatusText = nullptr;
  FloatVariable* redoubtAutoRepair = nullptr;
  FeatureUnlockData* redoubtShieldUnlock = nullptr;
  IntVariable* redoubtShieldCharge = nullptr;
  IntVariable* redoubtShieldMaxCharge = nullptr;
  int health = 0;
  int maxHealth = 0;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onRedoubtHealthChangedListener;
  EventListener onRedoubtMaxHealthChangedListener;
  EventListener onRedoubtShieldChargeChangedListener;
};

// Keeps a display mode that taps advance and settings restore. The mode decides whether the circle
// is active, which colour it has and which range sets its size.
class RedoubtRangeVisualsBehavior : public Component {
 public:
  // The scale given to a range of exactly 5, since UpdateCircle divides by 5 before multiplying by
  // this.
  static constexpr float circleScaleFactor = 0.9765625f;
  // Limits how many of the areas under a tap are looked at; it does not limit how many the results
  // list may hold.
  static constexpr std::size_t maxResults = 10;

  struct Definition {
    SceneObject* turretRangeObject = nullptr;
    ShapeRenderer* rangeCircle = nullptr;  // the circle's picture
    FloatVariable* turretAttackRange = nullptr;
    FloatVariable* turretTargetingRange = nullptr;
    FeatureUnlockData* turretTargetingRangeFeatureUnlockData = nullptr;  // none: always locked
    Color turretAttackRangeColor{1.0f, 1.0f, 1.0f, 0.5f};
    Color turretTargetingRangeColor{0.4f, 0.8f, 1.0f, 0.4f};
    SettingData* settings = nullptr;
  };

  RedoubtRangeVisualsBehavior() = default;
  explicit RedoubtRangeVisualsBehavior(const Definition& definition);

  void HandleTap();
  void CycleMode();
  void ShowOrHide();
  // Sets scale and colour only, and does nothing in mode 0. Making the object visible is up to
  // ShowOrHide.
  void UpdateCircle();
  void SaveMode();

  void OnLoadSettings(const EventParam& param);
  void OnResetGame(const EventParam& param);
  void OnFeatureManagerInitialized(const EventParam& param);

  SceneObject* turretRangeObject = nullptr;
  ShapeRenderer* rangeCircle = nullptr;
  FloatVariable* turretAttackRange = nullptr;
  FloatVariable* turretTargetingRange = nullptr;
  FeatureUnlockData* turretTargetingRangeFeatureUnlockData = nullptr;
  Color turretAttackRangeColor;
  Color turretTargetingRangeColor;
  // Must match the name of the tapped scene object exactly. It is not part of Definition, so a
  // differently named object needs this field changed.
  const char* redoubtObjectName = "Redoubt";
  std::vector<TriggerArea*> results;
  // 0 hides the circle, 1 shows attack range and 2 shows attack plus targeting range. Mode 2 is
  // meant for an unlocked targeting feature.
  int redoubtRangeDisplayMode = 0;
  SettingData* settings = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  bool TargetingRangeUnlocked() const;

  EventSubscriptions subscriptions;
  EventListener onLoadSettingsListener;
  EventListener onResetGameListener;
  EventListener onFeatureManagerInitializedListener;
};

// Keeps the shield's object active exactly while the shield feature is unlocked.
class RedoubtShieldUnlockBehavior : public Component {
 public:
  struct Definition {
    SceneObject* shield = nullptr;
    FeatureUnlockData* redoubtShieldFeature = nullptr;
  };

  RedoubtShieldUnlockBehavior() = default;
  explicit RedoubtShieldUnlockBehavior(const Definition& definition)
      : shield(definition.shield), redoubtShieldFeature(definition.redoubtShieldFeature) {}

  // Handles all four subscribed events and ignores the payload, since it reads the unlock flag
  // afresh on each call.
  void Refresh(const EventParam& param);

  SceneObject* shield = nullptr;
  FeatureUnlockData* redoubtShieldFeature = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onFeatureUnlockedListener;
  EventListener onFeatureManagerInitializedListener;
  EventListener onResetGameListener;
  EventListener onNewGameStartedListener;
};

}  // namespace redoubt
