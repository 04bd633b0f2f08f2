// How fast turrets fire: the prestige bonus on the rotating turrets' speeds, in percent, and
// the stationary turret's own cadence, which knows no bonus and waits afresh after every shot.

#include <gtest/gtest.h>

#include <vector>

#include "battle/weapons/ProjectileController.h"
#include "battle/weapons/RotatingTurretController.h"
#include "battle/weapons/StationaryTurretController.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "progression/upgrades/Upgrade.h"
#include "progression/upgrades/UpgradeData.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

// A prestige upgrade whose first effect holds the given percent.
struct PrestigeBonus {
  explicit PrestigeBonus(float percent) {
    testing::Start(value, percent);
    redoubt::Upgrade effect;
    effect.SetUpgradableValue(&value);
    upgrade.Upgrades().push_back(effect);
  }
  FloatVariable value{"prestigeBonusValue"};
  UpgradeData upgrade{"prestigeBonus"};
};

class TurretCadenceTest : public ::testing::Test {
 protected:
  TurretCadenceTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    testing::Start(damage, 10);
    testing::Start(attackSpeed, 2.0f);
    testing::Start(attackRange, 4.0f);
    testing::Start(targetingRange, 1.0f);
    testing::Start(projectileSpeed, 8.0f);
    testing::Start(rotationSpeed, 10000.0f);
    shotTemplate = &scene.CreateTemplate("Projectile", [](SceneObject& object) {
      object.SetTag("Projectile");
      object.AddComponent<ProjectileController>();
    });
  }

  TurretController::Definition Tuning(UpgradeData* attackBonus, UpgradeData* projectileBonus) {
    TurretController::Definition d;
    d.bulletTemplate = shotTemplate;
    d.damage = &damage;
    d.attackSpeed = &attackSpeed;
    d.attackRange = &attackRange;
    d.targetingRange = &targetingRange;
    d.projectileSpeed = &projectileSpeed;
    d.prestigeAttackSpeed = attackBonus;
    d.prestigeProjectileSpeed = projectileBonus;
    return d;
  }

  Scene scene;
  IntVariable damage{"turretDamage"};
  FloatVariable attackSpeed{"turretAttackSpeed"}, attackRange{"turretAttackRange"},
      targetingRange{"turretTargetingRange"}, projectileSpeed{"turretProjectileSpeed"},
      rotationSpeed{"turretRotationSpeed"};
  SceneObject* shotTemplate = nullptr;
};

TEST_F(TurretCadenceTest, ThePrestigeBonusRaisesBothSpeedsByItsPercent) {
  struct Case {
    const char* what;
    float percent;  // below 0: no prestige upgrade at all
    float attack;
    float projectile;
  };
  // Attack speed 2 and projectile speed 8: +50 % is 3 and 12, +5 % is 2.1 and 8.4.
  for (const Case& c : {Case{"no prestige upgrade", -1.0f, 2.0f, 8.0f}, Case{"bonus of 0 %", 0.0f, 2.0f, 8.0f},
                        Case{"bonus of 50 %", 50.0f, 3.0f, 12.0f}, Case{"bonus of 5 %", 5.0f, 2.1f, 8.4f},
                        Case{"bonus of 100 %", 100.0f, 4.0f, 16.0f}}) {
    SCOPED_TRACE(c.what);
    PrestigeBonus bonus(c.percent < 0.0f ? 0.0f : c.percent);
    UpgradeData* prestige = c.percent < 0.0f ? nullptr : &bonus.upgrade;
    SceneObject& object = scene.CreateObject("Turret");
    auto& turret = object.AddComponent<SingleBarrelTurretController>(
        SingleBarrelTurretController::Definition{{Tuning(prestige, prestige), &rotationSpeed}, nullptr, nullptr});
    EXPECT_FLOAT_EQ(turret.GetTotalAttackSpeed(), c.attack);
    EXPECT_FLOAT_EQ(turret.GetTotalProjectileSpeed(), c.projectile);
    scene.Destroy(object);
    scene.RunFrame(1.0f / 60.0f);
  }
}

// Two shots a second with an attacker on the line: one every 30 frames (31 where the single
// precision sum of the frames falls just short), six in 3.25 s; the prestige bonus is not its.
TEST_F(TurretCadenceTest, TheStationaryTurretWaitsItsFullIntervalAfterEveryShot) {
  PrestigeBonus bonus(50.0f);
  SceneObject& object = scene.CreateObject("Stationary Turret");
  auto& turret = object.AddComponent<StationaryTurretController>(
      StationaryTurretController::Definition{Tuning(&bonus.upgrade, &bonus.upgrade), nullptr});
  SceneObject& attacker = scene.CreateObject("Attacker");
  attacker.SetTag("Attacker");
  attacker.SetLayer(PhysicsLayers::Enemy);
  attacker.SetPosition({3.0f, 0.0f, 0.0f});
  attacker.AddComponent<CircleArea>(0.2f);

  std::vector<int> shotFrames;
  std::size_t known = 0;
  for (int frame = 1; frame <= 195; ++frame) {
    scene.RunFrame(1.0f / 60.0f);
    if (turret.projectiles.size() > known) {
      shotFrames.push_back(frame);
      known = turret.projectiles.size();
    }
  }
  ASSERT_EQ(shotFrames.size(), 6u);
  int previous = 0;
  for (int frame : shotFrames) {
    EXPECT_GE(frame - previous, 30) << "shot at frame " << frame;
    EXPECT_LE(frame - previous, 31) << "shot at frame " << frame;
    previous = frame;
  }
  for (const ObjectHandle& shot : turret.projectiles) {
    ASSERT_NE(shot.Get(), nullptr);
    EXPECT_FLOAT_EQ(shot.Get()->GetComponent<ProjectileController>()->Speed(), 8.0f) << "no prestige bonus";
  }
}

}  // namespace
}  // namespace redoubt
