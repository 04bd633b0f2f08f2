#include "battle/attackers/AlienEggController.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/SuicideHit.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "platform/SceneObject.h"

namespace redoubt {

namespace {

// Truncation toward zero held to the int range: far waves scale a kind's health and damage past
// it (wave 10^9 gives a health of 2.4e9 from a base of 10), which a plain conversion cannot hold.
int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is the first float above INT_MAX; INT_MIN is -2^31 exactly.
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void AlienEggController::OnCreated() {
  // Built once with an empty slot; SpawnAlien refills slot 0 for each hatching instead of building
  // a new payload.
  attackerSpawnedParam = EventParam(EventValue{static_cast<SceneObject*>(nullptr)});
  subscriptions.Listen<&AlienEggController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void AlienEggController::OnEnabled() { subscriptions.StartListening(); }
void AlienEggController::OnDisabled() { subscriptions.StopListening(); }

void AlienEggController::Initialize(AttackerData* data, SceneObject* newTarget, std::string name) {
  attackerData = data;
  target = newTarget;
  attackerName = std::move(name);
  currentIncubationTime = incubationTime;
}

void AlienEggController::Update(float deltaTime) {
  currentIncubationTime -= deltaTime;
  if (currentIncubationTime > 0.0f) return;
  SpawnAlien();
  SimplePool::Despawn(Object());
}

SceneObject* AlienEggController::SpawnAlien() {
  if (!attackerTemplate || !attackerData) return nullptr;
  SceneObject* alien = SimplePool::Spawn(Spawnable(*attackerTemplate), Object().Position(), Object().Rotation());
  if (!alien) return nullptr;
  alien->SetName(attackerName);
  // A pooled attacker may come back from a larger kind's life.
  const float scale = attackerData->Scale();
  alien->SetLocalScale({scale, scale, scale});
  const std::int64_t wave = currentWave ? currentWave->RuntimeValue : 1;
  float scalingFactor = static_cast<float>((wave - 1) / 5) * 1.2f;
  if (scalingFactor == 0.0f) scalingFactor = 1.0f;
  const int health = TruncateToInt(scalingFactor * static_cast<float>(attackerData->Health()));
  const int damage = TruncateToInt(scalingFactor * static_cast<float>(attackerData->Damage()) / 2.4f);
  if (auto* controller = alien->GetComponent<AttackerController>()) {
    controller->Initialize(attackerData, health, damage, attackerData->Speed(), target);
  }
  attackerSpawnedParam.Set(0, alien);
  EventManager::TriggerEvent(Event::OnAttackerSpawned, attackerSpawnedParam);
  return alien;
}

void AlienEggController::OnResetGame(const EventParam&) { SimplePool::Despawn(Object()); }

}  // namespace redoubt
