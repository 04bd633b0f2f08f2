#pragma once
// The crowded battlefield the benchmarks of the real game measure: 500 attackers on and inside
// the spawn ring, 500 shots kept in flight and 200 loot lying about, placed through the game's
// own pools and templates without drawing from its random numbers.

#include <cmath>
#include <string_view>

#include "app/GameScene.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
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
  int flying = kShots - static_cast<int>(pool->InactiveCount());
  for (int i = serial; flying < kShots; ++i, ++flying) {
    SceneObject* spawned = SimplePool::Spawn(*shot, Scattered(i % kShots, kShots, 8.0f), BearingDegrees(i));
    if (auto* controller = spawned ? spawned->GetComponent<ProjectileController>() : nullptr) {
      controller->SetDamage(damage, 2.0f, bullet);
    }
  }
  return flying;
}

inline Crowd FillTheField(GameScene& scene) {
  Crowd crowd;
  const ContentStore& content = *scene.Content();
  const ModuleLinks& links = scene.Links();

  AttackerData* kind = nullptr;
  for (AttackerData* candidate : content.All<AttackerData>()) {
    if (candidate->type == AttackerType::Regular) {
      kind = candidate;
      break;
    }
  }
  if (SceneObject* attacker = Template(scene, "Attacker"); attacker && kind) {
    SimplePool::Preload(*attacker, kAttackers);
    for (int i = 0; i < kAttackers; ++i) {
      // On the spawn ring and a little inside it, as a wave of this size would stand.
      const float angle = static_cast<float>(i) * 2.39996323f;
      const float radius = kSpawnRingRadius - 3.0f * static_cast<float>(i % 7) / 7.0f;
      SceneObject* spawned =
          SimplePool::Spawn(*attacker, {radius * std::cos(angle), radius * std::sin(angle), 0.0f}, 0.0f);
      if (auto* controller = spawned ? spawned->GetComponent<AttackerController>() : nullptr) {
        // Tough enough that the shots flying about leave the crowd standing for the whole run.
        controller->Initialize(kind, kind->health * 1000, kind->damage, kind->speed, links.redoubt);
        ++crowd.attackers;
      }
    }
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
