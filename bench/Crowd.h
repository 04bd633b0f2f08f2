#pragma once
// The crowded battlefield the benchmarks of the real game measure: 500 attackers on and inside
// the spawn ring, 500 shots kept in flight and 200 loot lying about, placed through the game's
// own pools and templates without drawing from its random numbers.
//
// A mortal crowd has the kind's own health: the shots kill attackers every frame, the dead drop
// loot and count in the statistics, every fifth shot explodes, and a tenth of the crowd stands
// close in and reaches the Redoubt (which is made to hold) within the first seconds; the fallen
// are replaced on the ring. A lasting crowd (a thousand times the health) stays as it was placed,
// for measuring the drawing of a field that does not change.

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "core/EventManager.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"

namespace redoubt::bench {

inline constexpr int kAttackers = 500;
inline constexpr int kShots = 500;
inline constexpr int kLoot = 200;
inline constexpr float kSpawnRingRadius = 10.0f;

// Spread over the field without drawing from the game's random numbers: the golden angle puts
// item i at a new bearing every time, and the square root fills the disc evenly.
inline Vector3 Scattered(int i, int count, float radius) {
  const float angle = static_cast<float>(i) * 2.39996323f;
  const float distance = radius * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
  return {distance * std::cos(angle), distance * std::sin(angle), 0.0f};
}

inline float BearingDegrees(int i) { return std::fmod(static_cast<float>(i) * 137.50776f, 360.0f); }

inline SceneObject* Template(const GameScene& game, std::string_view name) {
  const TemplateLibrary* templates = game.Templates();
  return templates ? const_cast<SceneObject*>(templates->Find(name)) : nullptr;
}

enum class Lives { Mortal, Lasting };

// What the crowded field was given: a part whose template or content is missing places nothing.
struct Crowd {
  int attackers = 0;
  int shots = 0;
  int loot = 0;
};

// Keeps kShots shots in flight: a shot that hit or aged out is fired again from the pool, from
// the inner field outwards, as turrets keep firing in a real battle. Returns the shots flying.
inline int TopUpShots(GameScene& scene, int serial) {
  BulletData* bullet = scene.Content()->Find<BulletData>("turretBullet");
  SceneObject* shot = Template(scene, "Projectile");
  const Pool* pool = shot ? SimplePool::Find(*shot) : nullptr;
  if (!bullet || !pool) return 0;
  Damage damage;
  damage.damage = 1.0;
  Damage exploding = damage;
  exploding.damageType = DamageType::Exploding;
  int flying = kShots - static_cast<int>(pool->InactiveCount());
  for (int i = serial; flying < kShots; ++i, ++flying) {
    SceneObject* spawned = SimplePool::Spawn(*shot, Scattered(i % kShots, kShots, 8.0f), BearingDegrees(i));
    if (auto* controller = spawned ? spawned->GetComponent<ProjectileController>() : nullptr) {
      controller->SetDamage(i % 5 == 0 ? exploding : damage, 2.0f, bullet);
    }
  }
  return flying;
}

inline AttackerData* CrowdKind(const ContentStore& content) {
  for (AttackerData* candidate : content.All<AttackerData>()) {
    if (candidate->type == AttackerType::Regular) return candidate;
  }
  return nullptr;
}

// Attacker i of the crowd: on the spawn ring and a little inside it, as a wave of this size would
// stand; in a mortal crowd every tenth stands close in, a step from the Redoubt.
inline Vector3 CrowdPlace(int i, Lives lives) {
  const float angle = static_cast<float>(i) * 2.39996323f;
  const float radius = lives == Lives::Mortal && i % 10 == 0
                           ? 1.5f + 0.5f * static_cast<float>(i % 3)
                           : kSpawnRingRadius - 3.0f * static_cast<float>(i % 7) / 7.0f;
  return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}

inline bool SpawnAttacker(GameScene& scene, AttackerData& kind, int i, Lives lives) {
  SceneObject* attacker = Template(scene, "Attacker");
  SceneObject* spawned = attacker ? SimplePool::Spawn(*attacker, CrowdPlace(i, lives), 0.0f) : nullptr;
  auto* controller = spawned ? spawned->GetComponent<AttackerController>() : nullptr;
  if (!controller) return false;
  controller->Initialize(&kind, lives == Lives::Lasting ? kind.health * 1000 : kind.health, kind.damage, kind.speed,
                         scene.Links().redoubt);
  return true;
}

// Puts attackers back on the field for those that fell, so the crowd stays at kAttackers.
// Returns the attackers standing.
inline int TopUpAttackers(GameScene& scene, int serial) {
  AttackerData* kind = CrowdKind(*scene.Content());
  SceneObject* attacker = Template(scene, "Attacker");
  const Pool* pool = attacker ? SimplePool::Find(*attacker) : nullptr;
  if (!kind || !pool) return 0;
  int standing = kAttackers - static_cast<int>(pool->InactiveCount());
  for (int i = serial; standing < kAttackers; ++i, ++standing) {
    // Only on the ring, as a new wave comes: the close-in tenth is there from the start.
    if (!SpawnAttacker(scene, *kind, (i % kAttackers) | 1, Lives::Mortal)) break;
  }
  return standing;
}

// The Redoubt holds for the whole measurement: the crowd's hits are counted, not its fall.
inline bool HoldTheRedoubt(Scene& scene) {
  auto* health = scene.FindComponent<RedoubtHealthBehavior>();
  if (!health) return false;
  health->MaxHealth(1'000'000'000);
  health->Health(1'000'000'000);
  return true;
}

// What happened during the measured frames, counted off the bus.
class BattleTally {
 public:
  BattleTally() {
    Listen(Event::OnAttackerKilled, kills);
    Listen(Event::OnLootDropped, drops);
    Listen(Event::OnLootPickedUp, pickups);
    Listen(Event::OnStatChanged, statistics);
    Listen(Event::OnRedoubtHealthChanged, redoubtHealthChanges);
  }
  ~BattleTally() {
    for (auto& [event, listener] : listeners) EventManager::StopListening(event, *listener);
  }
  BattleTally(const BattleTally&) = delete;
  BattleTally& operator=(const BattleTally&) = delete;

  long long kills = 0;
  long long drops = 0;
  long long pickups = 0;
  long long statistics = 0;
  long long redoubtHealthChanges = 0;

 private:
  void Listen(Event event, long long& count) {
    auto listener = std::make_unique<EventListener>(EventListener::FromCallable([&count](const EventParam&) { ++count; }));
    listeners.emplace_back(event, std::move(listener));
    EventManager::StartListening(event, *listeners.back().second);
  }
  std::vector<std::pair<Event, std::unique_ptr<EventListener>>> listeners;
};

inline Crowd FillTheField(GameScene& scene, Lives lives) {
  Crowd crowd;
  const ContentStore& content = *scene.Content();

  AttackerData* kind = CrowdKind(content);
  if (SceneObject* attacker = Template(scene, "Attacker"); attacker && kind) {
    SimplePool::Preload(*attacker, kAttackers);
    for (int i = 0; i < kAttackers; ++i) crowd.attackers += SpawnAttacker(scene, *kind, i, lives) ? 1 : 0;
  }

  if (SceneObject* shot = Template(scene, "Projectile")) SimplePool::Preload(*shot, kShots);
  crowd.shots = TopUpShots(scene, 0);
  ItemData* money = content.Find<ItemData>("moneyLoot");
  if (SceneObject* loot = Template(scene, "Money Loot"); loot && money && kind) {
    SimplePool::Preload(*loot, kLoot);
    for (int i = 0; i < kLoot; ++i) {
      SceneObject* spawned = SimplePool::Spawn(*loot, Scattered(i, kLoot, 9.0f), 0.0f);
      if (auto* pickup = spawned ? spawned->GetComponent<PickupController>() : nullptr) {
        const float angle = BearingDegrees(i) * 0.0174532925f;
        pickup->Initialize(money, kind, {0.4f * std::cos(angle), 0.4f * std::sin(angle), 0.0f});
        ++crowd.loot;
      }
    }
  }
  return crowd;
}

}  // namespace redoubt::bench
