#include "battle/weapons/skills/SkillData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"

namespace redoubt {

namespace {

float SecondsOf(const FloatVariable* value) {
  if (!value || !std::isfinite(value->RuntimeValue) || value->RuntimeValue < 0.0f) return 0.0f;
  return value->RuntimeValue;
}

// What is left of a time of length `length` that began `elapsed` seconds ago, never more than
// `known` (what was left when it was last counted): a clock set back (elapsed below 0) counts
// nothing as passed, and the result stays within [0, length].
float Left(float known, float elapsed, float length) {
  if (!(known > 0.0f)) return 0.0f;
  const float byClock = length - std::max(elapsed, 0.0f);
  return std::clamp(std::min(known, byClock), 0.0f, length);
}

}  // namespace

DateTime SkillData::Epoch() { return DateTime{}; }

float SkillData::DurationSeconds() const { return SecondsOf(duration); }

float SkillData::CooldownSeconds() const { return SecondsOf(cooldown); }

void SkillData::SetEffect(bool on) {
  if (FloatVariable* effect = EffectValue()) effect->RuntimeValue = on ? BoostValue() : DefaultValue();
}

void SkillData::Initialize(DateTime now) {
  const float length = DurationSeconds();
  const float activeLeft = Left(remainingDuration, static_cast<float>((now - durationStarted).count()), length);
  if (activeLeft > 0.0f) {
    skillState = SkillState::Active;
    remainingDuration = activeLeft;
    SetEffect(true);
    return;
  }
  remainingDuration = 0.0f;
  cooldownStarted = durationStarted + redoubt::Duration(length);
  const float cooldownLength = CooldownSeconds();
  const float cooldownLeft =
      Left(remainingCooldown, static_cast<float>((now - cooldownStarted).count()), cooldownLength);
  if (cooldownLeft > 0.0f) {
    skillState = SkillState::OnCooldown;
    remainingCooldown = cooldownLeft;
    // The active time ran out while nobody counted it: the boost ends with it.
    SetEffect(false);
    return;
  }
  Reset();
}

void SkillData::Activate(DateTime now) {
  skillState = SkillState::Active;
  SetEffect(true);
  durationStarted = now;
  remainingDuration = DurationSeconds();
  // The whole cooldown is still to come; a later recomputation never grants more than this.
  remainingCooldown = CooldownSeconds();
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(skillName + " activated")));
  EventManager::TriggerEvent(Event::OnSkillTriggered, EventParam(EventValue(static_cast<DataAsset*>(this))));
}

void SkillData::Deactivate(DateTime now) {
  skillState = SkillState::OnCooldown;
  SetEffect(false);
  cooldownStarted = now;
  remainingCooldown = CooldownSeconds();
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched, EventParam(EventValue(skillName + " deactivated")));
}

void SkillData::Reset() {
  skillState = SkillState::Inactive;
  SetEffect(false);
  durationStarted = Epoch();
  cooldownStarted = Epoch();
  remainingDuration = 0.0f;
  remainingCooldown = 0.0f;
}

double SkillData::GetRemainingDuration(DateTime now) const {
  return ((durationStarted + redoubt::Duration(remainingDuration)) - now).count();
}

double SkillData::GetRemainingCooldown(DateTime now) const {
  return ((cooldownStarted + redoubt::Duration(remainingCooldown)) - now).count();
}

}  // namespace redoubt
