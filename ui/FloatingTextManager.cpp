/*
 * Listens for floating text events while enabled and answers one by spawning a pooled object under
 * this manager and starting its fade. OnFloatingTextDispatched reads the payload field by field,
 * with a fallback for a field that is absent, stores the results in members, and lets
 * StackedPosition turn the stored spawn position into a raised one. StackedPosition remembers the
 * previous start, so it is called once per text and only after spawnPosition has been set.
 */
#include "ui/FloatingTextManager.h"

#include <cmath>

#include "core/EventPayloads.h"
#include "core/EventParam.h"
#include "core/FloatingTextType.h"
#include "core/SimplePool.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "session/SettingData.h"
#include "ui/FloatingTextController.h"

namespace redoubt {

void FloatingTextManager::OnCreated() {
  subscriptions.Listen<&FloatingTextManager::OnFloatingTextDispatched>(Event::OnFloatingTextDispatched,
                                                                      onFloatingTextDispatchedListener, this);
}

void FloatingTextManager::OnEnabled() { subscriptions.StartListening(); }

void FloatingTextManager::OnDisabled() { subscriptions.StopListening(); }

void FloatingTextManager::OnFloatingTextDispatched(const EventParam& param) {
  const auto* type = FloatingTextPayload::Kind::Read(param);
  // Without a type or without settings nothing is filtered, and a type other than these three is
  // shown whatever the settings say.
  if (type && settingData) {
    if (*type == FloatingTextType::Damage && !settingData->DamageText()) return;
    if (*type == FloatingTextType::Pickup && !settingData->PickupText()) return;
    if (*type == FloatingTextType::Experience && !settingData->ExperienceText()) return;
  }
  if (!floatingTextTemplate) return;

  const auto* anchor = FloatingTextPayload::Anchor::Read(param);
  spawnPosition = anchor && *anchor ? (*anchor)->Position() : Object().Position();
  const auto* value = FloatingTextPayload::Text::Read(param);
  if (value) {
    text.assign(*value);
  } else {
    // Cleared so that the previous event's text does not show again.
    text.clear();
  }
  const auto* tint = FloatingTextPayload::Tint::Read(param);
  color = tint ? *tint : Color::White();
  const auto* icon = FloatingTextPayload::Icon::Read(param);
  sprite = icon ? *icon : nullptr;
  const auto* wait = FloatingTextPayload::Delay::Read(param);
  delay = wait ? *wait : 0.0f;

  SceneObject* shown = SimplePool::Spawn(const_cast<SceneObject&>(*floatingTextTemplate), StackedPosition(),
                                         Object().Rotation());
  if (!shown) return;
  // Re-parenting puts the text last among the manager's children, so it is drawn on top.
  if (shown->Parent() == &Object()) shown->SetParent(nullptr, true);
  shown->SetParent(&Object(), true);
  if (auto* floating = shown->GetComponent<FloatingTextController>()) floating->Initialize(text, color, sprite, delay);
}

Vector3 FloatingTextManager::StackedPosition() {
  const Vector3 start = spawnPosition + messageOffset;
  const double now = GetTime().time;
  const bool beside = std::fabs(start.x - lastStart.x) < kStackReachX && std::fabs(start.y - lastStart.y) < kStackReachY;
  // lastStart holds the unraised start, so later texts compare with the spot itself. At one spot,
  // within 0.3 s of each other, the heights run 0, 0.32, 0.64, 0.96, then 0 again.
  stackIndex = beside && now - lastStartTime < kStackSeconds ? (stackIndex + 1) % kStackHeight : 0;
  lastStart = start;
  lastStartTime = now;
  return {start.x, start.y + kStackStep * static_cast<float>(stackIndex), start.z};
}

}  // namespace redoubt
