/*
 * Shows the Redoubt's state to the player: a gliding health bar, a status line, a range circle
 * that taps switch, and a shield object that appears with its feature. Each component sets up its
 * listeners in OnCreated and starts and stops them with OnEnabled and OnDisabled. The bar and the
 * status line take health from event arguments, while repair, shield and range figures are read
 * from shared variables at the time of drawing. The circle's mode also travels through the
 * settings, so that a tap is saved and a load restores it.
 */
#include "battle/redoubt/RedoubtDisplays.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/TriggerArea.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureUnlockData.h"
#include "session/SettingData.h"

namespace redoubt {

// ---- health bar ----

void RedoubtHealthBarController::OnCreated() {
  subscriptions.Listen<&RedoubtHealthBarController::OnRedoubtHealthChanged>(Event::OnRedoubtHealthChanged,
                                                                           onRedoubtHealthChangedListener, this);
}

void RedoubtHealthBarController::OnEnabled() { subscriptions.StartListening(); }

void RedoubtHealthBarController::OnDisabled() { subscriptions.StopListening(); }

void RedoubtHealthBarController::OnFirstFrame() {
  // No health event need have arrived yet, so the bar starts in the colour of full health.
  if (healthBarSprite) healthBarSprite->color = healthBarGradient.Evaluate(1.0f);
}

void RedoubtHealthBarController::OnRedoubtHealthChanged(const EventParam& param) {
  const auto* health = param.TryGet<std::int32_t>(0);
  const auto* maximum = param.TryGet<std::int32_t>(1);
  // Both arguments must be present as 32-bit integers; otherwise the bar keeps its current glide.
  if (!health || !maximum) return;
  // A fall takes health below 0; the bar empties there and never turns inside out.
  const float fill = std::max(0.0f, static_cast<float>(*health) / static_cast<float>(*maximum));
  if (healthBarSprite) healthBarSprite->color = healthBarGradient.Evaluate(fill);
  // The glide starts from the previous target, not from the width on screen, and resetting t
  // begins it anew.
  oldSliderValue = newSliderValue;
  newSliderValue = fill;
  t = 0.0f;
}

void RedoubtHealthBarController::Update(float deltaTime) {
  if (healthBarSprite) {
    // The clamp holds the bar at its target, since t keeps growing after the glide. From 1.0 to
    // 0.5 at t 0.5 this shows 0.75.
    const float shown = oldSliderValue + std::clamp(t, 0.0f, 1.0f) * (newSliderValue - oldSliderValue);
    // An empty bar is 0.5 wide and a full one 1.71.
    healthBarSprite->size.x = shown * 1.21f + 0.5f;
  }
  // At 5 per second t reaches 1 after 0.2 seconds. It advances after drawing, so the first frame
  // after a change still shows the old value.
  t += deltaTime * 5.0f;
}

// ---- status line ----

void RedoubtStatusTextController::OnCreated() {
  // A label set beforehand wins; otherwise the one on the same object is used.
  if (!redoubtStatusText) redoubtStatusText = Object().GetComponent<Text>();
  subscriptions.Listen<&RedoubtStatusTextController::OnRedoubtHealthChanged>(Event::OnRedoubtHealthChanged,
                                                                            onRedoubtHealthChangedListener, this);
  // Shares the health handler, so this event must also carry health and maximum in that order to
  // change the line.
  subscriptions.Listen<&RedoubtStatusTextController::OnRedoubtHealthChanged>(Event::OnRedoubtMaxHealthChanged,
                                                                            onRedoubtMaxHealthChangedListener, this);
  subscriptions.Listen<&RedoubtStatusTextController::OnRedoubtShieldChargeChanged>(
      Event::OnRedoubtShieldChargeChanged, onRedoubtShieldChargeChangedListener, this);
}

void RedoubtStatusTextController::OnEnabled() { subscriptions.StartListening(); }

void RedoubtStatusTextController::OnDisabled() { subscriptions.StopListening(); }

void RedoubtStatusTextController::OnRedoubtHealthChanged(const EventParam& param) {
  const auto* newHealth = param.TryGet<std::int32_t>(0);
  const auto* newMaximum = param.TryGet<std::int32_t>(1);
  if (!newHealth || !newMaximum) return;
  health = *newHealth;
  maxHealth = *newMaximum;
  UpdateText();
}

// The arguments are ignored: UpdateText reads the charge from its variable and reuses the health
// figures of the last health event.
void RedoubtStatusTextController::OnRedoubtShieldChargeChanged(const EventParam&) { UpdateText(); }

void RedoubtStatusTextController::UpdateText() {
  // Written into a buffer and copied into the label's own text: a Redoubt under fire changes
  // its line with every hit, and none of that allocates.
  char line[160];
  // The hit that fells the Redoubt takes it below 0; the line says 0 rather than "-8/529".
  int length = std::snprintf(line, sizeof line, "Redoubt %d/%d HP", std::max(0, health), maxHealth);
  const float repair = redoubtAutoRepair ? redoubtAutoRepair->RuntimeValue : 0.0f;
  // snprintf returns the length the full text would have had, so length can pass the buffer's end.
  // Appending then would make the remaining size wrap round to a huge unsigned number, hence the
  // test before each addition.
  if (repair > 0.0f && length > 0 && length < static_cast<int>(sizeof line)) {
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), " (+%.1f HP/s)",
                            static_cast<double>(repair));
  }
  // With every part present the line reads like "Redoubt 320/529 HP (+1.5 HP/s), 40/50 SP". A
  // missing charge variable counts as 0.
  if (redoubtShieldUnlock && redoubtShieldUnlock->unlocked && length > 0 && length < static_cast<int>(sizeof line)) {
    const int charge = redoubtShieldCharge ? redoubtShieldCharge->RuntimeValue : 0;
    const int maximum = redoubtShieldMaxCharge ? redoubtShieldMaxCharge->RuntimeValue : 0;
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), ", %d/%d SP", charge, maximum);
  }
  if (length < 0) return;
  // Cut text fills 159 characters plus the terminator, whatever longer length snprintf reported.
  const std::size_t shown = std::min(static_cast<std::size_t>(length), sizeof line - 1);
  if (redoubtStatusText) redoubtStatusText->AssignText(std::string_view(line, shown));
}

// ---- range circle ----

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
  // Stays hidden until loaded settings or a tap choose a visible mode.
  if (turretRangeObject) turretRangeObject->SetActive(false);
}

void RedoubtRangeVisualsBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtRangeVisualsBehavior::OnDisabled() { subscriptions.StopListening(); }

bool RedoubtRangeVisualsBehavior::TargetingRangeUnlocked() const {
  return turretTargetingRangeFeatureUnlockData && turretTargetingRangeFeatureUnlockData->unlocked;
}

void RedoubtRangeVisualsBehavior::Update(float) {
  // Redrawn each frame so that a range changed during play shows at once, without an event of its
  // own.
  UpdateCircle();
  if (Input::Current().pointerWentDown) HandleTap();
}

void RedoubtRangeVisualsBehavior::HandleTap() {
  const Input& input = Input::Current();
  GetScene().Physics().OverlapPoint(input.pointerWorldPosition, results);
  // Looks at no more than maxResults of the colliders under the pointer.
  const std::size_t count = std::min(results.size(), maxResults);
  for (std::size_t i = 0; i < count; ++i) {
    SceneObject& hit = results[i]->Object();
    // The Redoubt is recognised by its object name, so renaming that object ends the taps. A tap
    // that lands on the interface above it does not count.
    if (hit.Name() != redoubtObjectName || input.pointerOverUi) continue;
    CycleMode();
    ShowOrHide();
    SaveMode();
  }
}

void RedoubtRangeVisualsBehavior::CycleMode() {
  ++redoubtRangeDisplayMode;
  // The highest mode is 2 with the targeting range unlocked and 1 without. Taps therefore run 0,
  // 1, 2, 0 or just 0, 1, 0.
  if (redoubtRangeDisplayMode > 1 + (TargetingRangeUnlocked() ? 1 : 0)) redoubtRangeDisplayMode = 0;
}

void RedoubtRangeVisualsBehavior::ShowOrHide() {
  if (redoubtRangeDisplayMode == 1 || redoubtRangeDisplayMode == 2) {
    // Sized and coloured before it is switched on, so it does not appear with the values of an
    // earlier mode.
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
    // Mode 2 adds the targeting range on top of the attack range: 10 and 5 give 3 times
    // circleScaleFactor, where mode 1 would give 2 times.
    scale = (attack + targeting) / 5.0f * circleScaleFactor;
  } else if (redoubtRangeDisplayMode == 1) {
    if (rangeCircle) rangeCircle->color = turretAttackRangeColor;
    scale = attack / 5.0f * circleScaleFactor;
  } else {
    // A hidden circle keeps its last scale and colour.
    return;
  }
  turretRangeObject->SetLocalScale({scale, scale, 1.0f});
}

void RedoubtRangeVisualsBehavior::SaveMode() {
  // Stored before the event goes out, so that a listener saving the settings finds the new mode
  // there.
  if (settings) settings->RedoubtRangeDisplayMode(redoubtRangeDisplayMode);
  EventManager::TriggerEvent(Event::OnSaveSettings);
}

void RedoubtRangeVisualsBehavior::OnLoadSettings(const EventParam&) {
  if (settings) redoubtRangeDisplayMode = settings->RedoubtRangeDisplayMode();
  // Runs even without settings, and then applies the mode already held.
  ShowOrHide();
}

void RedoubtRangeVisualsBehavior::OnResetGame(const EventParam&) {
  // Falls back to the attack range. Both modes are visible, so the object's active state can stay,
  // and the next Update redraws the circle.
  if (redoubtRangeDisplayMode == 2) redoubtRangeDisplayMode = 1;
}

void RedoubtRangeVisualsBehavior::OnFeatureManagerInitialized(const EventParam&) {
  // Loaded settings may hold mode 2 although the feature is locked; this corrects it once the
  // unlock state is known.
  if (redoubtRangeDisplayMode == 2 && !TargetingRangeUnlocked()) redoubtRangeDisplayMode = 1;
}

// ---- shield switch ----

void RedoubtShieldUnlockBehavior::OnCreated() {
  // All four events lead to the same Refresh, which ignores their arguments and reads the unlock
  // flag afresh.
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnFeatureUnlocked, onFeatureUnlockedListener, this);
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnFeatureManagerInitialized,
                                                             onFeatureManagerInitializedListener, this);
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnNewGameStarted, onNewGameStartedListener, this);
  // Sets the right state at creation, without waiting for the first event.
  Refresh(EventParam());
}

void RedoubtShieldUnlockBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtShieldUnlockBehavior::OnDisabled() { subscriptions.StopListening(); }

void RedoubtShieldUnlockBehavior::Refresh(const EventParam&) {
  if (!shield) return;
  // Without feature data the shield counts as locked and is hidden.
  const bool unlocked = redoubtShieldFeature && redoubtShieldFeature->unlocked;
  // SetActive is called only on a real change, so repeated events leave the object alone.
  if (shield->ActiveSelf() != unlocked) shield->SetActive(unlocked);
}

}  // namespace redoubt
