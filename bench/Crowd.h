#pragma once
// The crowded battlefield the benchmarks of the real game measure: 500 attackers on and inside
// the spawn ring, 500 shots kept in flight and 200 loot lying about, placed through the game's
// own pools and templates without drawing from its random numbers.
//
// The attackers are of the kinds a late wave brings, in its proportions: wave 99, the last of the
// cycle before its closing boss wave, where the spawner draws from every regular kind the content
// lets in at that place of the cycle (all nine with the shipped content), each alike likely. So
// the crowd holds shooters, egg layers, shielded, reflecting and exploding kinds beside the plain
// ones, each kind's share of the 500 the same within one.
//
// A mortal crowd has the kind's own health: the shots kill attackers every frame, the dead drop
// loot and count in the statistics, every fifth shot explodes, and a tenth of the crowd stands
// close in and reaches the Redoubt (which is made to hold) within the first seconds; the fallen
// are replaced on the ring. A lasting crowd (a thousand times the health) stays as it was placed,
// for measuring the drawing of a field that does not change.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/waves/AttackerSpawnerData.h"
#include "battle/attackers/waves/AttackerSpawningController.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "progression/shop/PurchaseData.h"

namespace redoubt::bench {

inline constexpr int kAttackers = 500;
inline constexpr int kShots = 500;
inline constexpr int kLoot = 200;
inline constexpr float kSpawnRingRadius = 10.0f;
inline constexpr int kLateWave = 99;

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

// The regular kinds the spawner draws from at kLateWave, read from its own list and the cycle
// length, in the list's order; empty when the content has no spawner.
inline std::vector<AttackerData*> LateWaveKinds(const ContentStore& content) {
  std::vector<AttackerData*> kinds;
  const std::vector<AttackerSpawnerData*> spawners = content.All<AttackerSpawnerData>();
  if (spawners.empty() || spawners.front()->spawnableAttackers == nullptr) return kinds;
  const IntVariable* cycle = content.Find<IntVariable>("maxWave");
  const std::int32_t place = AttackerSpawningController::CyclePosition(kLateWave, cycle ? cycle->RuntimeValue : 100);
  for (AttackerData* kind : spawners.front()->spawnableAttackers->AttackerDataList()) {
    if (kind && kind->Type() == AttackerType::Regular && kind->MinWave() <= place && place <= kind->MaxWave()) {
      kinds.push_back(kind);
    }
  }
  return kinds;
}

// What the crowded field was given: a part whose template or content is missing places nothing.
struct Crowd {
  int attackers = 0;
  int shots = 0;
  int loot = 0;
  // The kinds in the crowd, attacker i of kinds[i % size] (the spawner's draw is even, so taking
  // them in turn gives each its share).
  std::vector<AttackerData*> kinds;
  // Every shot the crowd's turret has fired, once each: pooled shots are reused, also for the
  // attackers' own shots, so a shot counts as the turret's while it flies with the turret's bullet.
  std::vector<ProjectileController*> turretShots;
};

// Keeps kShots of the turret's shots in flight, besides whatever the attackers fire: a shot that
// hit or aged out is fired again from the pool, from the inner field outwards, as turrets keep
// firing in a real battle. Returns the turret's shots flying.
inline int TopUpShots(GameScene& scene, Crowd& crowd, int serial) {
  BulletData* bullet = scene.Content()->Find<BulletData>("turretBullet");
  SceneObject* shot = Template(scene, "Projectile");
  if (!bullet || !shot || !SimplePool::Find(*shot)) return 0;
  Damage damage;
  damage.damage = 1.0;
  Damage exploding = damage;
  exploding.damageType = DamageType::Exploding;
  int flying = 0;
  for (const ProjectileController* fired : crowd.turretShots) {
    flying += fired->Object().ActiveSelf() && fired->GetBulletData() == bullet ? 1 : 0;
  }
  for (int i = serial; flying < kShots; ++i, ++flying) {
    SceneObject* spawned = SimplePool::Spawn(*shot, Scattered(i % kShots, kShots, 8.0f), BearingDegrees(i));
    auto* controller = spawned ? spawned->GetComponent<ProjectileController>() : nullptr;
    if (!controller) return flying;
    controller->SetDamage(i % 5 == 0 ? exploding : damage, 2.0f, bullet);
    if (std::find(crowd.turretShots.begin(), crowd.turretShots.end(), controller) == crowd.turretShots.end()) {
      crowd.turretShots.push_back(controller);
    }
  }
  return flying;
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

// Places attacker i of the crowd as the spawner would: the kind's name, size and own strength.
inline bool SpawnAttacker(GameScene& scene, AttackerData& kind, int i, Lives lives) {
  SceneObject* attacker = Template(scene, "Attacker");
  SceneObject* spawned = attacker ? SimplePool::Spawn(*attacker, CrowdPlace(i, lives), 0.0f) : nullptr;
  auto* controller = spawned ? spawned->GetComponent<AttackerController>() : nullptr;
  if (!controller) return false;
  spawned->SetName(kind.AttackerName());
  spawned->SetLocalScale({kind.Scale(), kind.Scale(), kind.Scale()});
  controller->Initialize(&kind, lives == Lives::Lasting ? kind.health * 1000 : kind.health, kind.damage, kind.speed,
                         scene.Links().redoubt);
  return true;
}

// Puts attackers back on the field for those that fell, so the crowd stays at kAttackers.
// Returns the attackers standing; the newcomers take the kinds in turn, so the kinds keep coming
// in the late wave's proportions.
inline int TopUpAttackers(GameScene& scene, const Crowd& crowd, int serial) {
  SceneObject* attacker = Template(scene, "Attacker");
  const Pool* pool = attacker ? SimplePool::Find(*attacker) : nullptr;
  if (crowd.kinds.empty() || !pool) return 0;
  int standing = kAttackers - static_cast<int>(pool->InactiveCount());
  for (int i = serial; standing < kAttackers; ++i, ++standing) {
    AttackerData& kind = *crowd.kinds[static_cast<std::size_t>(i) % crowd.kinds.size()];
    // Only on the ring, as a new wave comes: the close-in tenth is there from the start.
    if (!SpawnAttacker(scene, kind, (i % kAttackers) | 1, Lives::Mortal)) break;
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

// Buys every support unit the shop sells up to its limit, through the shop's own purchase (so the
// spawner places them as it does for a player): with the shipped content 10 drones, 3 bombers,
// 3 tanks and 2 harvesters. Returns the units bought.
inline int SendEveryUnit(GameScene& scene) {
  int bought = 0;
  for (PurchaseData* item : scene.Content()->All<PurchaseData>()) {
    if (item->PurchaseTemplate().empty() || !item->PurchaseHasLimit()) continue;
    const int missing = item->Maximum() - item->Owned();
    if (missing <= 0 || !item->CanAddLevel(missing)) continue;
    item->AddLevel(missing);
    bought += missing;
  }
  return bought;
}

inline Crowd FillTheField(GameScene& scene, Lives lives) {
  Crowd crowd;
  const ContentStore& content = *scene.Content();

  crowd.kinds = LateWaveKinds(content);
  const auto kindOf = [&crowd](int i) { return crowd.kinds[static_cast<std::size_t>(i) % crowd.kinds.size()]; };
  if (SceneObject* attacker = Template(scene, "Attacker"); attacker && !crowd.kinds.empty()) {
    SimplePool::Preload(*attacker, kAttackers);
    for (int i = 0; i < kAttackers; ++i) crowd.attackers += SpawnAttacker(scene, *kindOf(i), i, lives) ? 1 : 0;
  }

  if (SceneObject* shot = Template(scene, "Projectile")) SimplePool::Preload(*shot, kShots);
  crowd.turretShots.reserve(2 * kShots);
  crowd.shots = TopUpShots(scene, crowd, 0);
  ItemData* money = content.Find<ItemData>("moneyLoot");
  if (SceneObject* loot = Template(scene, "Money Loot"); loot && money && !crowd.kinds.empty()) {
    SimplePool::Preload(*loot, kLoot);
    for (int i = 0; i < kLoot; ++i) {
      SceneObject* spawned = SimplePool::Spawn(*loot, Scattered(i, kLoot, 9.0f), 0.0f);
      if (auto* pickup = spawned ? spawned->GetComponent<PickupController>() : nullptr) {
        const float angle = BearingDegrees(i) * 0.0174532925f;
        pickup->Initialize(money, kindOf(i), {0.4f * std::cos(angle), 0.4f * std::sin(angle), 0.0f});
        ++crowd.loot;
      }
    }
  }
  return crowd;
}

}  // namespace redoubt::bench
