/*
 * Drives a bomb's picture and shadow from its animator: DropBomb and HideBomb fire triggers, and
 * Update reads back the state and its progress and sets the sizes and the shadow's offset from
 * them. The progress of the fall is not stored here, so stopping the animator on pause also holds
 * the drawn fall still.
 */
#include "battle/weapons/units/BombAnimationBehavior.h"

#include <algorithm>

#include "core/EventParam.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

void BombAnimationBehavior::OnCreated() {
  if (!animator) animator = Object().GetComponent<Animator>();
  SetupAnimationIDs();
  subscriptions.Listen<&BombAnimationBehavior::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&BombAnimationBehavior::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
}

void BombAnimationBehavior::OnEnabled() {
  subscriptions.StartListening();
  // A bomb put away while the game was paused comes back moving.
  if (animator) animator->SetSpeed(1.0f);
}

void BombAnimationBehavior::OnDisabled() { subscriptions.StopListening(); }

void BombAnimationBehavior::OnFirstFrame() { sun = GetScene().FindByName("Sun"); }

void BombAnimationBehavior::SetupAnimationIDs() {
  // DropBomb and HideBomb also come through here, so a call ahead of OnCreated finds the
  // identifiers ready. Names changed after the first run are not hashed again.
  if (triggersInitialised) return;
  animBombFallID = Animator::StringToHash(animBombFallParameter);
  animBombHideID = Animator::StringToHash(animBombHideParameter);
  triggersInitialised = true;
}

void BombAnimationBehavior::DropBomb() {
  SetupAnimationIDs();
  if (animator) animator->SetTrigger(animBombFallID);
}

void BombAnimationBehavior::HideBomb() {
  SetupAnimationIDs();
  if (animator) animator->SetTrigger(animBombHideID);
}

void BombAnimationBehavior::OnGamePaused(const EventParam&) {
  if (animator) animator->SetSpeed(0.0f);
}

void BombAnimationBehavior::OnGameResumed(const EventParam&) {
  if (animator) animator->SetSpeed(1.0f);
}

void BombAnimationBehavior::Update(float) {
  if (!animator || !picture) return;
  const bool hidden = animator->IsInState("Bomb Hidden");
  picture->SetEnabled(!hidden);
  if (shadow) shadow->SetEnabled(!hidden);
  if (hidden) return;
  // 0 while it hangs under the bomber, 1 once on the ground.
  const float fallen = animator->IsInState("Bomb Fall") ? std::clamp(animator->NormalizedTime(), 0.0f, 1.0f)
                       : animator->IsInState("Bomb Landed") ? 1.0f
                                                            : 0.0f;
  // 0.3 while hanging, 0.24 halfway down, 0.18 on the ground.
  const float size = 0.3f - 0.12f * fallen;
  picture->size = {size, size};
  if (!shadow) return;
  Vector2 away{};
  if (sun) {
    away = Object().Position().XY() - sun->Position().XY();
    const float length = away.Length();
    // At the sun's own position there is no direction, so the offset becomes zero instead of
    // dividing by zero.
    away = length > 1e-5f ? away * (1.0f / length) : Vector2{};
  }
  // With fallHeight 0.2 the shadow stands 0.2 away at the start, 0.1 halfway and 0 on landing.
  shadow->offset = away * (fallHeight * (1.0f - fallen));
  // Grows from 0.12 to 0.18, the size the bomb has shrunk to by landing.
  const float shadowSize = 0.12f + 0.06f * fallen;
  shadow->size = {shadowSize, shadowSize};
}

}  // namespace redoubt
