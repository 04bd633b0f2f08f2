/*
 * Checks how turrets pick targets, roll shot extras, aim and keep their firing rhythm, pausing
 * included. The fixture holds the tuning variables and feature flags, and Tuning hands their
 * addresses to each turret, so a test can change a value after the turret is built. Attackers
 * announce themselves by event, so the turret has to be built before them. Time moves only when a
 * test runs frames, and shots are counted through the turret's projectiles list.
 */
#include <gtest/gtest.h>

#include "battle/weapons/ProjectileController.h"
#include "battle/weapons/RotatingTurretController.h"
#include "battle/weapons/StationaryTurretController.h"
#include "core/SimplePool.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "progression/features/FeatureUnlockData.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

class TurretTest : public ::testing::Test {
 protected:
  TurretTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    testing::Start(damage, 10);
    testing::Start(attackSpeed, 1.0f);
    testing::Start(attackRange, 4.0f);
    testing::Start(targetingRange, 1.0f);
    testing::Start(projectileSpeed, 8.0f);
    // Large enough that turning takes no noticeable part of the firing times measured below.
    testing::Start(rotationSpeed, 10000.0f);
    // A chance of 100 leaves it to the feature flags alone which extras a shot gets.
    for (FloatVariable* chance : {&critChance, &slowChance, &pierceChance, &explodeChance}) testing::Start(*chance, 100.0f);
    testing::Start(critDamage, 150.0f);
    testing::Start(slowPower, 40.0f);
    shotTemplate = &scene.CreateTemplate("Projectile", [](SceneObject& object) {
      object.SetTag("Projectile");
      object.AddComponent<ProjectileController>();
    });
  }

  TurretController::Definition Tuning() {
    TurretController::Definition d;
    d.bulletTemplate = shotTemplate;
    d.damage = &damage;
    d.attackSpeed = &attackSpeed;
    d.attackRange = &attackRange;
    d.targetingRange = &targetingRange;
    d.projectileSpeed = &projectileSpeed;
    d.criticalHitChanceUnlock = &crit;
    d.criticalHitChance = &critChance;
    d.criticalHitDamage = &critDamage;
    d.slowingHitChanceUnlock = &slow;
    d.slowingHitChance = &slowChance;
    d.slowingHitPower = &slowPower;
    d.piercingShotChanceUnlock = &pierce;
    d.piercingShotChance = &pierceChance;
    d.explodingShotChanceUnlock = &explode;
    d.explodingShotChance = &explodeChance;
    return d;
  }

  SingleBarrelTurretController& Single() {
    SceneObject& object = scene.CreateObject("Turret");
    return object.AddComponent<SingleBarrelTurretController>(
        SingleBarrelTurretController::Definition{{Tuning(), &rotationSpeed}, nullptr, nullptr});
  }

  DoubleBarrelTurretController& Double() {
    SceneObject& object = scene.CreateObject("Turret");
    SceneObject& left = scene.CreateObject("Muzzle", &object);
    // The muzzles differ only in the sign of y, which is how a test tells which barrel a shot came
    // from.
    left.SetLocalPosition({0.5f, 0.2f, 0.0f});
    SceneObject& right = scene.CreateObject("Muzzle", &object);
    right.SetLocalPosition({0.5f, -0.2f, 0.0f});
    return object.AddComponent<DoubleBarrelTurretController>(
        DoubleBarrelTurretController::Definition{{Tuning(), &rotationSpeed}, {&left, &right}, {}});
  }

  SceneObject& Attacker(Vector3 at) {
    SceneObject& object = scene.CreateObject("Attacker");
    object.SetTag("Attacker");
    object.SetLayer(PhysicsLayers::Enemy);
    object.SetPosition(at);
    object.AddComponent<CircleArea>(0.2f);
    // Raised last, when tag, layer, position and area are in place, so listeners get a finished
    // attacker. This puts it among a turret's targets without a frame having to run.
    EventManager::TriggerEvent(Event::OnAttackerSpawned, EventParam(EventValue{&object}));
    return object;
  }

  // Frames from each shot to the next, over the given time.
  std::vector<int> ShotFrames(TurretController& turret, double seconds) {
    // Holds the index of the frame in which each shot appeared; subtracting neighbours gives the
    // gap. Shots are found by the growth of the projectiles list, so it must not shrink during the
    // run.
    std::vector<int> frames;
    std::size_t known = 0;
    const int count = static_cast<int>(seconds * 60.0);
    for (int frame = 0; frame < count; ++frame) {
      scene.RunFrame(1.0f / 60.0f);
      while (turret.projectiles.size() > known) {
        frames.push_back(frame);
        ++known;
      }
    }
    return frames;
  }

  Scene scene;
  IntVariable damage{"turretDamage"};
  FloatVariable attackSpeed{"turretAttackSpeed"}, attackRange{"turretAttackRange"}, targetingRange{"turretTargetingRange"},
      projectileSpeed{"turretProjectileSpeed"}, rotationSpeed{"turretRotationSpeed"};
  FloatVariable critChance{"c"}, critDamage{"cd"}, slowChance{"s"}, slowPower{"sp"}, pierceChance{"p"}, explodeChance{"e"};
  FeatureUnlockData crit{"criticalHitsFeature"}, slow{"slowingFeature"}, pierce{"piercingFeature"}, explode{"explodingFeature"};
  SceneObject* shotTemplate = nullptr;
};

TEST_F(TurretTest, TheClosestTargetKeepsTheEarliestOnATieAndRespectsTheRangeEnds) {
  SingleBarrelTurretController& turret = Single();
  SceneObject& first = Attacker({3.0f, 0.0f, 0.0f});
  Attacker({0.0f, 3.0f, 0.0f});
  // Both stand 3 units away, so only the spawn order can decide.
  EXPECT_EQ(turret.ClosestTarget(), &first);

  struct Case {
    float distance;
    float targeting;
    bool seen;
    bool attacked;
  };
  // Sight reaches attack range plus targeting range, end included: 4 + 1 sees an attacker at 5 but
  // not at 5.01, while attacks stop at 4. With no targeting range both end at 4.
  for (const Case& c : {Case{4.0f, 1.0f, true, true}, Case{5.0f, 1.0f, true, false}, Case{5.01f, 1.0f, false, false},
                        Case{4.0f, 0.0f, true, true}, Case{4.01f, 0.0f, false, false}}) {
    SCOPED_TRACE(c.distance);
    // Attackers of earlier cases stay in the scene, so they are dropped from the list to leave
    // only the new one.
    turret.targets.clear();
    targetingRange.RuntimeValue = c.targeting;
    SceneObject& attacker = Attacker({c.distance, 0.0f, 0.0f});
    EXPECT_EQ(turret.ClosestTarget() != nullptr, c.seen);
    EXPECT_EQ(turret.WithinAttackRange(attacker), c.attacked);
  }
}

TEST_F(TurretTest, EveryChanceAtAHundredGivesACriticalExplodingShotThatKeepsItsSlowingPower) {
  for (FeatureUnlockData* feature : {&crit, &slow, &pierce, &explode}) feature->Unlock();
  // With slowing, piercing and exploding all rolled, exploding takes the damage type and the
  // slowing power stays beside it. The base damage remains 10, as the critical value travels in
  // its own field.
  const Damage shot = Single().GetTotalDamage();
  EXPECT_TRUE(shot.critical);
  EXPECT_FLOAT_EQ(shot.criticalDamage, 150.0f);
  EXPECT_EQ(shot.damageType, DamageType::Exploding);
  EXPECT_FLOAT_EQ(shot.slowingPower, 40.0f);
  EXPECT_EQ(shot.damage, 10.0);
  // Locked features roll nothing.
  explode.Lock();
  pierce.Lock();
  crit.Lock();
  const Damage locked = Single().GetTotalDamage();
  EXPECT_FALSE(locked.critical);
  EXPECT_EQ(locked.damageType, DamageType::Slowing);
}

TEST_F(TurretTest, ASingleBarrelTurretAcquiresTurnsAndFiresOnceASecond) {
  SingleBarrelTurretController& turret = Single();
  Attacker({0.0f, 3.0f, 0.0f});
  // 3.5 seconds are 210 frames: shots at roughly 0, 1, 2 and 3 seconds, with half a second to
  // spare for acquiring the target.
  const std::vector<int> shots = ShotFrames(turret, 3.5);
  ASSERT_EQ(shots.size(), 4u);  // the first soon after acquisition, then one a second
  EXPECT_NEAR(shots[1] - shots[0], 60, 2);
  EXPECT_NEAR(shots[2] - shots[1], 60, 2);
  // Each shot leaves facing the target.
  for (const ObjectHandle& shot : turret.projectiles) EXPECT_NEAR(shot.Get()->Rotation(), 90.0f, 1.0f);
}

TEST_F(TurretTest, TheDoubleBarrelAlternatesMuzzlesOnThreeQuartersOfTheCooldown) {
  DoubleBarrelTurretController& turret = Double();
  Attacker({3.0f, 0.0f, 0.0f});
  std::vector<float> muzzleY;
  std::size_t known = 0;
  std::vector<int> shots;
  for (int frame = 0; frame < 200; ++frame) {
    scene.RunFrame(1.0f / 60.0f);
    while (turret.projectiles.size() > known) {
      // Read in the frame the shot appears, while it is still near its muzzle.
      muzzleY.push_back(turret.projectiles[known].Get()->Position().y);
      shots.push_back(frame);
      ++known;
    }
  }
  ASSERT_GE(muzzleY.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(muzzleY[i], i % 2 == 0 ? 0.2f : -0.2f, 0.05f) << i;
  // A one second cooldown times 0.75 is 45 frames at 60 a second.
  EXPECT_NEAR(shots[2] - shots[1], 45, 2);
}

TEST_F(TurretTest, APauseFreezesTheCooldownWhichThenContinuesWhereItStood) {
  SingleBarrelTurretController& turret = Single();
  Attacker({3.0f, 0.0f, 0.0f});
  for (int frame = 0; frame < 40 && turret.projectiles.empty(); ++frame) scene.RunFrame(1.0f / 60.0f);
  ASSERT_EQ(turret.projectiles.size(), 1u);
  testing::RunSeconds(scene, 0.5);
  // About half of the one second cooldown is left here. The 3 second pause is longer than that, so
  // a cooldown that kept running would show up as a second shot.
  const float left = turret.cooldownRemaining;
  EventManager::TriggerEvent(Event::OnGamePaused);
  const float rotation = turret.Object().Rotation();
  testing::RunSeconds(scene, 3.0);
  EXPECT_TRUE(turret.attackOnCooldown);
  EXPECT_FLOAT_EQ(turret.cooldownRemaining, left);
  EXPECT_FLOAT_EQ(turret.Object().Rotation(), rotation);
  EXPECT_EQ(turret.projectiles.size(), 1u);
  EventManager::TriggerEvent(Event::OnGameResumed);
  // 0.5 before the pause plus 0.4 is 0.9 seconds, still short of the cooldown; another 0.3 makes
  // 1.2 and lets the second shot go.
  testing::RunSeconds(scene, 0.4);
  EXPECT_EQ(turret.projectiles.size(), 1u);
  testing::RunSeconds(scene, 0.3);
  EXPECT_EQ(turret.projectiles.size(), 2u);
}

TEST_F(TurretTest, AStationaryTurretFiresOnlyAtAnAttackerOnItsLineAndAtOnceAfterAResume) {
  SceneObject& object = scene.CreateObject("Stationary Turret");
  auto& turret = object.AddComponent<StationaryTurretController>(StationaryTurretController::Definition{Tuning(), nullptr});
  testing::RunSeconds(scene, 2.5);
  EXPECT_TRUE(turret.projectiles.empty());
  Attacker({0.0f, 2.0f, 0.0f});  // off the line
  testing::RunSeconds(scene, 1.0);
  EXPECT_TRUE(turret.projectiles.empty());
  SceneObject& onLine = Attacker({3.0f, 0.0f, 0.0f});
  // No frame runs between the spawn and the pause, so the turret has had no chance to fire yet.
  EventManager::TriggerEvent(Event::OnGamePaused);
  testing::RunSeconds(scene, 2.0);
  EXPECT_TRUE(turret.projectiles.empty());
  EventManager::TriggerEvent(Event::OnGameResumed);
  // No frame has run since the resume, so the shot must come from handling the event itself.
  EXPECT_EQ(turret.projectiles.size(), 1u);
  onLine.SetActive(false);
  // An attacker switched off draws no more shots, even after two full cooldowns.
  testing::RunSeconds(scene, 2.0);
  EXPECT_EQ(turret.projectiles.size(), 1u);
}

}  // namespace
}  // namespace redoubt
