#include <gtest/gtest.h>

#include "battle/weapons/ProjectileController.h"
#include "battle/weapons/RotatingTurretController.h"
#include "battle/weapons/StationaryTurretController.h"
#include "core/SimplePool.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "progression/features/FeatureUnlockData.h"
#include "tests/EngineState.h"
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

  // The idle turning before the first acquisition draws from the shared generator: every test
  // starts it from the same seed.
  testing::EngineStateReset engineState;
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

// The rhythm of the shots, frame by frame at 60 frames a second. The cooldown takes one frame
// time off at once and one every frame after; sixty frame times of 1/60 s in single precision
// leave a crumb of the second (1.0f − 60 × 0.016666668f > 0), so it is used up by the 61st, and
// the turret sees it ended one frame later: 62 frames for the single barrel's 1 s. The double
// barrel's 0.75 s is used up by the 46th: 47 frames. A turret that had to turn to its target
// is aimed only every second frame (each frame found on target puts it back where its last turn
// started), so a 47-frame cooldown there waits one frame more for the turret to come round.
struct RhythmCase {
  const char* turret;
  Vector3 attacker;
  int gap;  // frames from one shot to the next
};

void PrintTo(const RhythmCase& c, std::ostream* os) { *os << c.turret << ", every " << c.gap << " frames"; }

class TurretRhythmTest : public TurretTest, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(TurretRhythmTest, ShotsFollowTheCooldownToTheFrame) {
  const RhythmCase& c = GetParam();
  TurretController& turret =
      std::string(c.turret) == "single" ? static_cast<TurretController&>(Single()) : Double();
  Attacker(c.attacker);
  const std::vector<int> shots = ShotFrames(turret, 3.5);
  // Acquired on the fifth frame (targets are looked for on every fifth), aimed a frame or two later.
  ASSERT_FALSE(shots.empty());
  EXPECT_GE(shots[0], 4);
  EXPECT_LE(shots[0], 6);
  const std::size_t expected = static_cast<std::size_t>((3.5 * 60 - 1 - shots[0]) / c.gap) + 1;
  ASSERT_EQ(shots.size(), expected);
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], c.gap) << "shot " << i;
  // Each shot leaves facing the target.
  const float facing = c.attacker.y > 0.0f ? 90.0f : 0.0f;
  for (const ObjectHandle& shot : turret.projectiles) EXPECT_NEAR(shot.Get()->Rotation(), facing, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Turrets, TurretRhythmTest,
    ::testing::Values(
        // A quarter turn to the target, then one shot every 62 frames.
        RhythmCase{"single", {0.0f, 3.0f, 0.0f}, 62},
        // Straight ahead, so no turn: one shot every 47 frames.
        RhythmCase{"double", {3.0f, 0.0f, 0.0f}, 47},
        // A quarter turn: aimed every second frame, so every 48.
        RhythmCase{"double", {0.0f, 3.0f, 0.0f}, 48}),
    [](const auto& info) {
      return std::string(info.param.turret) + (info.param.attacker.y > 0.0f ? "AfterAQuarterTurn" : "StraightAhead");
    });

TEST_F(TurretTest, TheDoubleBarrelAlternatesMuzzlesOnThreeQuartersOfTheCooldown) {
  DoubleBarrelTurretController& turret = Double();
  Attacker({3.0f, 0.0f, 0.0f});
  std::vector<float> muzzleY;
  std::size_t known = 0;
  std::vector<int> shots;
  for (int frame = 0; frame < 200; ++frame) {
    scene.RunFrame(1.0f / 60.0f);
    while (turret.projectiles.size() > known) {
      muzzleY.push_back(turret.projectiles[known].Get()->Position().y);
      shots.push_back(frame);
      ++known;
    }
  }
  ASSERT_GE(muzzleY.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(muzzleY[i], i % 2 == 0 ? 0.2f : -0.2f, 0.05f) << i;
  // Three quarters of the single barrel's 62 frames, to the frame (see the rhythm table above).
  EXPECT_EQ(shots[2] - shots[1], 47);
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
