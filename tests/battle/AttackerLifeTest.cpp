// An attacker from its spawn to its removal and into its next life from the pool: what it may
// still do while frozen or dying, where its boss label goes, what its blast reaches, and what a
// pooled attacker must not carry over.

#include "battle/attackers/ExplodingDefenseBehaviorData.h"
#include "battle/attackers/ShieldDefenseBehaviorData.h"
#include "battle/attackers/ShootAttackBehaviorData.h"
#include "battle/attackers/SuicideAttackBehaviorData.h"
#include "battle/redoubt/RedoubtShieldController.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "tests/battle/AttackerFixture.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt::testing {
namespace {

// The shared generator goes back to the fixture's seed when a test ends as well.
class AttackerLife : public AttackerFixture {
 protected:
  ~AttackerLife() override { Random::Shared().Seed(1234); }

  // Lives as long as the fixture's kind that points at it.
  SuicideAttackBehaviorData suicide;
};

// Five hits at 15 %, then in full; a second life from the pool gets its five charges back.
TEST_F(AttackerLife, APooledShieldBearerStartsEachLifeWithFiveCharges) {
  ShieldDefenseBehaviorData shielded;
  kind.defenseBehavior = &shielded;
  AttackerController& first = Spawn(kind, {0, 6, 0}, 1000);
  SceneObject* object = &first.Object();
  for (int i = 0; i < 5; ++i) first.TakeDamage(nullptr, Hit(100), {});
  EXPECT_EQ(first.Health(), 1000 - 5 * 15);
  first.TakeDamage(nullptr, Hit(100), {});
  EXPECT_EQ(first.Health(), 1000 - 5 * 15 - 100) << "the sixth hit goes through in full";
  first.DespawnWithoutSplat();

  AttackerController& second = Spawn(kind, {0, 6, 0}, 1000);
  ASSERT_EQ(&second.Object(), object) << "the pool hands back the same attacker";
  for (int i = 0; i < 5; ++i) second.TakeDamage(nullptr, Hit(100), {});
  EXPECT_EQ(second.Health(), 1000 - 5 * 15);
}

// A shooter waits five seconds of its own time before its first shot, and frozen time is not
// its time: frozen for ten seconds, it shoots first at fifteen.
TEST_F(AttackerLife, AFrozenShooterHoldsItsFire) {
  ShootAttackBehaviorData shooting;
  shooting.bulletTemplate = templates.Find("Projectile");
  shooting.projectileSpeed = 3.0f;
  kind.attackBehavior = &shooting;
  FloatVariable freezing{"freezingDuration"};
  freezing.RuntimeValue = 10.0f;
  AttackerController& shooter = Spawn(kind, {8, 0, 0}, 100, 10);
  shooter.freezingDuration = &freezing;
  shooter.TakeDamage(nullptr, Hit(1, DamageType::Freezing), {});
  RunSeconds(9.8f);
  EXPECT_EQ(ActiveWithTag("Projectile"), 0) << "frozen";
  RunSeconds(5.0f);
  EXPECT_EQ(ActiveWithTag("Projectile"), 0) << "five seconds of its own time have not passed yet";
  RunSeconds(0.5f);
  EXPECT_EQ(ActiveWithTag("Projectile"), 1);
}

// Between the killing hit and the end of its die animation the attacker still stands on the
// field, but touching the Redoubt then does nothing.
TEST_F(AttackerLife, ADyingAttackerMakesNoContactAttack) {
  kind.attackBehavior = &suicide;
  struct Case {
    const char* what;
    bool killedFirst;
    std::size_t hits;
  };
  for (const Case& c : {Case{"alive", false, 1}, Case{"dying", true, 0}}) {
    SCOPED_TRACE(c.what);
    redoubt->hits.clear();
    AttackerController& attacker = Spawn(kind, {3, 0, 0}, 10, 7);
    if (c.killedFirst) {
      EXPECT_TRUE(attacker.TakeDamage(nullptr, Hit(10), {}));
      ASSERT_TRUE(attacker.Object().ActiveSelf()) << "the die animation is still to play";
    }
    attacker.Object().SendTriggerContact(*redoubtObject);
    EXPECT_EQ(redoubt->hits.size(), c.hits);
    RunSeconds(1.0f);
    EXPECT_FALSE(attacker.Object().ActiveSelf());
  }
}

// The boss's name hangs 0.9 units above it (0.45 + 0.45 x its scale of 1) wherever it walks.
TEST_F(AttackerLife, ABossNameFollowsTheBoss) {
  kind.type = AttackerType::Boss;
  kind.attackerName = "Hive Brute";
  AttackerController& boss = Spawn(kind, {0, 6, 0}, 1000, 10, 1.0f);
  ASSERT_NE(boss.bossName, nullptr);
  RunSeconds(2.0f);
  const Vector3 at = boss.Object().Position();
  EXPECT_NEAR(at.y, 4.0f, 0.05f) << "two seconds at one unit a second towards the Redoubt";
  EXPECT_NEAR(boss.bossName->Position().x, at.x, 1e-4f);
  EXPECT_NEAR(boss.bossName->Position().y, at.y + 0.9f, 1e-4f);
}

// The Redoubt and its shield as the game builds them (the shield a child created after the
// Redoubt, with the larger area), and an exploding attacker whose blast reaches both.
class BlastTest : public AttackerLife {
 protected:
  BlastTest() {
    Start(charge, 10);
    Start(maximum, 20);
    Start(rate, 1.0f);
    Start(delay, 2.0f);
    SceneObject& object = scene.CreateObject("Shield", redoubtObject);
    object.SetLayer(PhysicsLayers::Friendly);
    object.AddComponent<CircleArea>(1.4f);
    RedoubtShieldController::Definition d;
    d.shieldCapacity = &charge;
    d.maxShieldCapacity = &maximum;
    d.shieldRechargeRate = &rate;
    d.shieldRechargeDelay = &delay;
    shield = &object.AddComponent<RedoubtShieldController>(d);
    kind.defenseBehavior = &exploding;
    exploding.explosionTemplate = templates.Find("Explosion");
    shot = &scene.CreateObject("Shot");
    shot->SetPosition({4.0f, 0.0f, 0.0f});
  }

  IntVariable charge{"redoubtShieldCapacity"};
  IntVariable maximum{"redoubtMaxShieldCapacity"};
  FloatVariable rate{"redoubtShieldRechargeRate"};
  FloatVariable delay{"redoubtShieldRechargeDelay"};
  RedoubtShieldController* shield = nullptr;
  ExplodingDefenseBehaviorData exploding;
  SceneObject* shot = nullptr;
};

TEST_F(BlastTest, AShieldThatTakesTheBlastKeepsItFromTheRedoubt) {
  struct Case {
    const char* what;
    bool shieldUp;
    int startCharge;
    std::size_t redoubtHits;
    int chargeAfter;
  };
  // The hit that sets the blast off is 50; a charge of 10 takes it all and collapses.
  for (const Case& c : {Case{"shield down", false, 10, 1, 10}, Case{"shield up", true, 10, 0, 0},
                        Case{"shield up with charge to spare", true, 80, 0, 30}}) {
    SCOPED_TRACE(c.what);
    redoubt->hits.clear();
    if (c.shieldUp) {
      RunSeconds(2.1f);  // the pause after the collapse brings the shield up
      ASSERT_EQ(shield->shieldState, RedoubtShieldController::ShieldState::Active);
    } else {
      shield->shieldState = RedoubtShieldController::ShieldState::Depleted;
    }
    charge.RuntimeValue = c.startCharge;
    // Just outside the shield's area; the blast of radius 1.5 reaches the shield and the Redoubt.
    AttackerController& attacker = Spawn(kind, {1.7f, 0, 0}, 50);
    EXPECT_TRUE(attacker.TakeDamage(shot, Hit(50), {}));
    ASSERT_EQ(redoubt->hits.size(), c.redoubtHits);
    if (c.redoubtHits == 1) {
      EXPECT_DOUBLE_EQ(redoubt->hits[0].damage, 25.0);
    }
    EXPECT_EQ(charge.RuntimeValue, c.chargeAfter);
    RunSeconds(1.0f);
  }
}

}  // namespace
}  // namespace redoubt::testing
