#include "ui/FloatingTextController.h"

#include "core/SimplePool.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

// The widgets' own colour tolerance: the squared distance of the four channels.
bool SameColor(Color a, Color b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

void FloatingTextController::OnCreated() {
  if (!text) text = Object().GetComponent<Text>();
  subscriptions.Listen<&FloatingTextController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&FloatingTextController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&FloatingTextController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void FloatingTextController::OnEnabled() { subscriptions.StartListening(); }

void FloatingTextController::OnDisabled() {
  subscriptions.StopListening();
  fading = false;
}

void FloatingTextController::Initialize(const std::string& value, Color color, const Sprite* iconSprite,
                                        float startDelay) {
  if (text) {
    // Only a changed text is copied, so a pooled label showing the same amount again costs nothing.
    if (text->GetText() != value) text->SetText(value);
    text->SetColor(color);
  }
  originalColor = color;
  currentColor = color;
  currentShadowColor = Color{0.0f, 0.0f, 0.0f, 0.5f};
  for (Image* image : {icon, iconShadow}) {
    if (!image) continue;
    // A pooled text keeps its last picture; one without an icon must not show it.
    image->SetEnabled(iconSprite != nullptr);
    if (iconSprite && image->GetSprite().name != iconSprite->name) image->SetSprite(*iconSprite);
  }
  if (icon && iconSprite) icon->SetColor(color);
  delay = startDelay;
  remainingDuration = duration;
  gamePaused = false;
  if (animator) animator->Play(SameColor(color, criticalDamageColor) ? popAndFadeCriticalState : popAndFadeState);
  const Time& time = GetTime();
  fading = true;
  moving = false;
  moveAt = time.time + delay;
  startFrame = time.frameCount;
}

void FloatingTextController::Update(float deltaTime) {
  if (!fading) return;
  if (!moving) {
    // As a wait of `delay` seconds would: never in the frame that started it.
    if (GetTime().frameCount <= startFrame || GetTime().time < moveAt) return;
    moving = true;
  }
  FadeStep(deltaTime);
}

bool FloatingTextController::FadeStep(float deltaTime) {
  if (!(remainingDuration > 0.0f)) {
    ReturnToPool();
    return false;
  }
  if (gamePaused) return true;
  // The speed is in the text's own units: under a scaled layer (the battlefield's) it rises by
  // the layer's measure, not by world units.
  Object().Translate({0.0f, speed * deltaTime * Object().LossyScale().y});
  remainingDuration -= deltaTime;
  if (remainingDuration < duration * 0.5f) {
    const float alpha = 0.5f * duration + remainingDuration / duration;
    currentColor.a = alpha;
    if (alpha <= 0.5f) currentShadowColor.a = alpha;
    if (text) text->SetColor(Color{originalColor.r, originalColor.g, originalColor.b, alpha});
    if (icon) icon->SetColor(currentColor);
    if (iconShadow) iconShadow->SetColor(currentShadowColor);
  }
  return true;
}

void FloatingTextController::ReturnToPool() {
  // A raise still walks the listeners it started with: a reset that already returned this text
  // must not return it twice, or the pool would hand it out twice.
  if (!IsActiveAndEnabled()) return;
  fading = false;
  floatingTextDespawnedDelegate.Invoke(Object());
  Despawn(Object());
}

void FloatingTextController::OnGamePaused(const EventParam&) { gamePaused = true; }

void FloatingTextController::OnGameResumed(const EventParam&) { gamePaused = false; }

void FloatingTextController::OnResetGame(const EventParam&) { ReturnToPool(); }

}  // namespace redoubt
