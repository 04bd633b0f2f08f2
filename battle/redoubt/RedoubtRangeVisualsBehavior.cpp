/*
 * Lets a tap on the Redoubt cycle a circle through hidden, attack range, and attack plus targeting
 * range, and keeps the choice in the settings. Everything turns on redoubtRangeDisplayMode: a tap
 * advances it, applies it to the circle and saves it, while loaded settings replace it and apply
 * it too. Update refreshes the circle's size and colour each frame, so changed ranges, or a mode
 * lowered by a game reset or a locked feature, show without further calls.
 */
#include "battle/redoubt/RedoubtRangeVisualsBehavior.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/TriggerArea.h"
#include "progression/features/FeatureUnlockData.h"
#include "session/SettingData.h"

namespace redoubt {

RedoubtRangeVisualsBehavior::RedoubtRangeVisualsBehavior(const Definition& definition)
    : turretRangeObject(definition.turretRangeObject),
      rangeCircle(definition.rangeCircle),
      turretAttackRange(definition.turretAttackRange),
      turretTargetingRange(definition.turretTargetingRange),
      turretTargetingRangeFeatureUnlockData(definition.turretTargetingRangeFeatureUnlockData),
      turretAttackRangeColor(definition.turretAttackRangeColor),
      turretTargetingRangeColor(definition.turretTargetingRangeColor),
      settings(definition.settings) {}

void RedoubtRangeVisualsBehavior::OnCreated() {
  results.reserve(32);
  subscriptions.Listen<&RedoubtRangeVisualsBehavior::OnLoadSettings>(Event::OnLoadSettings, onLoadSettingsListener, this);
  subscriptions.Listen<&RedoubtRangeVisualsBehavior::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&RedoubtRangeVisualsBehavior::OnFeatureManagerInitialized>(
      Event::OnFeatureManagerInitialized, onFeatureManagerInitializedListener, this);
  // Hidden until loaded settings or a tap choose a mode that shows it.
  if (turretRangeObject) turretRangeObject->SetActive(false);
}

void RedoubtRangeVisualsBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtRangeVisualsBehavior::OnDisabled() { subscriptions.StopListening(); }

bool RedoubtRangeVisualsBehavior::TargetingRangeUnlocked() const {
  return turretTargetingRangeFeatureUnlockData && turretTargetingRangeFeatureUnlockData->unlocked;
}

void RedoubtRangeVisualsBehavior::Update(float) {
  UpdateCircle();
  if (Input::Current().pointerWentDown) HandleTap();
}

// Only the first maxResults overlaps under the pointer are looked at, and a tap that lands on the
// UI changes nothing.
void RedoubtRangeVisualsBehavior::HandleTap() {
  const Input& input = Input::Current();
  GetScene().Physics().OverlapPoint(input.pointerWorldPosition, results);
  const std::size_t count = std::min(results.size(), maxResults);
  for (std::size_t i = 0; i < count; ++i) {
    SceneObject& hit = results[i]->Object();
    if (hit.Name() != redoubtObjectName || input.pointerOverUi) continue;
    // The mode advances first, since both showing and saving read it.
    CycleMode();
    ShowOrHide();
    SaveMode();
  }
}

void RedoubtRangeVisualsBehavior::CycleMode() {
  ++redoubtRangeDisplayMode;
  // The highest mode is 1, or 2 once the targeting range is unlocked: locked, taps run 0, 1, 0;
  // unlocked, 0, 1, 2, 0.
  if (redoubtRangeDisplayMode > 1 + (TargetingRangeUnlocked() ? 1 : 0)) redoubtRangeDisplayMode = 0;
}

void RedoubtRangeVisualsBehavior::ShowOrHide() {
  if (redoubtRangeDisplayMode == 1 || redoubtRangeDisplayMode == 2) {
    // Sized and coloured before it is switched on, so it does not appear with the look of the
    // previous mode.
    UpdateCircle();
    if (turretRangeObject) turretRangeObject->SetActive(true);
  } else if (turretRangeObject) {
    turretRangeObject->SetActive(false);
  }
}

void RedoubtRangeVisualsBehavior::UpdateCircle() {
  if (!turretRangeObject) return;
  const float attack = turretAttackRange ? turretAttackRange->RuntimeValue : 0.0f;
  const float targeting = turretTargetingRange ? turretTargetingRange->RuntimeValue : 0.0f;
  float scale = 0.0f;
  if (redoubtRangeDisplayMode == 2) {
    if (rangeCircle) rangeCircle->color = turretTargetingRangeColor;
    // The targeting range extends the attack range: with attack 10 and targeting 5 this is 15 / 5
    // * 0.9765625 = 2.9296875, where the attack range alone gives 1.953125.
    scale = (attack + targeting) / 5.0f * circleScaleFactor;
  } else if (redoubtRangeDisplayMode == 1) {
    if (rangeCircle) rangeCircle->color = turretAttackRangeColor;
    scale = attack / 5.0f * circleScaleFactor;
  } else {
    return;
  }
  turretRangeObject->SetLocalScale({scale, scale, 1.0f});
}

void RedoubtRangeVisualsBehavior::SaveMode() {
  // Stored before the event goes out, so that a listener saving the settings finds the new mode.
  if (settings) settings->RedoubtRangeDisplayMode(redoubtRangeDisplayMode);
  EventManager::TriggerEvent(Event::OnSaveSettings);
}

void RedoubtRangeVisualsBehavior::OnLoadSettings(const EventParam&) {
  if (settings) redoubtRangeDisplayMode = settings->RedoubtRangeDisplayMode();
  ShowOrHide();
}

void RedoubtRangeVisualsBehavior::OnResetGame(const EventParam&) {
  // The circle can stay switched on, as modes 1 and 2 both show it; the next Update gives it the
  // attack range's size and colour.
  if (redoubtRangeDisplayMode == 2) redoubtRangeDisplayMode = 1;
}

void RedoubtRangeVisualsBehavior::OnFeatureManagerInitialized(const EventParam&) {
  // OnLoadSettings takes a stored mode 2 without asking for the unlock, so it is checked here,
  // once the features are known.
  if (redoubtRangeDisplayMode == 2 && !TargetingRangeUnlocked()) redoubtRangeDisplayMode = 1;
}

}  // namespace redoubt
