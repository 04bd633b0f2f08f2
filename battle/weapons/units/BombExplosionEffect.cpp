/*
 * Draws the burst from one clock, elapsed, which moves on only when Advance is called while
 * playing; Play, Clear and such an Advance all end in Show.
 */
#include "battle/weapons/units/BombExplosionEffect.h"

#include <algorithm>

#include "platform/ShapeRenderer.h"

namespace redoubt {

void BombExplosionEffect::OnEnabled() { Clear(); }

void BombExplosionEffect::Play() {
  playing = true;
  elapsed = 0.0f;
  Show();
}

void BombExplosionEffect::Clear() {
  playing = false;
  elapsed = 0.0f;
  Show();
}

void BombExplosionEffect::Advance(float deltaTime) {
  if (!playing) return;
  elapsed += deltaTime;
  Show();
}

void BombExplosionEffect::Show() {
  if (edge) edge->SetEnabled(playing);
  if (!picture) return;
  picture->SetEnabled(playing);
  if (!playing) return;
  const float total = TotalTime();
  // Progress is clamped and a zero total counts as finished, so past the end the last look stays
  // until Clear.
  const float progress = total > 0.0f ? std::clamp(elapsed / total, 0.0f, 1.0f) : 1.0f;
  // Grows to full reach by the middle, then fades while it holds.
  const float growth = std::min(1.0f, 0.15f + 0.85f * progress * 2.0f);
  // 1 up to the middle, 0.6 at three quarters, 0.2 at the end.
  const float fade = progress < 0.5f ? 1.0f : 1.0f - (progress - 0.5f) * 1.6f;
  // With radius 1.5 this is 0.45 at the start and 3 from the middle on.
  const float diameter = 2.0f * radius * growth;
  picture->size = {diameter, diameter};
  picture->color = {startColor.r, startColor.g, startColor.b, startColor.a * 0.3f * fade};
  if (!edge) return;
  edge->size = {diameter, diameter};
  edge->color = {startColor.r, startColor.g, startColor.b, startColor.a * 0.9f * fade};
}

}  // namespace redoubt
