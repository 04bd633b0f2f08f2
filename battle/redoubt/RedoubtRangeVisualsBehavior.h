/*
 * Declares a component that holds the chosen display mode together with the scene objects and
 * variables needed to draw it. The pointers are borrowed from the Definition and tested before
 * use, so a missing one only drops its part of the effect. Update leads to HandleTap, while the
 * three event handlers are subscribed only as long as the component is enabled.
 */
#pragma once
// The turret range circle that a tap on the Redoubt cycles through, kept in the settings.

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Color.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class FloatVariable;
class SceneObject;
class SettingData;
class ShapeRenderer;
class TriggerArea;

class RedoubtRangeVisualsBehavior : public Component {
 public:
  // Applied after the range has been divided by 5, so a range of 5 gives exactly this scale.
  static constexpr float circleScaleFactor = 0.9765625f;
  // Overlaps beyond this many are ignored for a tap, even if the Redoubt is among them.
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
  const char* redoubtObjectName = "Redoubt";
  // Scratch list for the overlap query in HandleTap; its entries are not used after that call.
  std::vector<TriggerArea*> results;
  // 0 hides the circle, 1 shows the attack range, 2 the attack and targeting ranges added
  // together.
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

}  // namespace redoubt
