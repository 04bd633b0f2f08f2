// How attackers attack: shots, eggs and the contact hit that costs them their life.

#include "battle/attackers/AlienEggController.h"
#include "battle/attackers/ShootAttackBehaviorData.h"
#include "battle/attackers/SpawnEggAttackBehaviorData.h"
#include "battle/attackers/SuicideAttackBehaviorData.h"
#include "battle/weapons/ProjectileController.h"
#include "tests/battle/AttackerFixture.h"

namespace redoubt::testing {
namespace {

// Each test gives the shared kind an attack behaviour, spawns an attacker and steps simulated
// time, then looks at what appeared in the scene, the pools or the recorded events. The behaviour
// is a local handed over by address, so it has to outlive the RunSeconds calls that use it. Timed
// attacks are pinned by one look just before the expected moment and one just after, so a changed
// delay fails on one side or the other.
TEST_F(AttackerFixture, ShooterFiresItsFirstShotAfterFiveSecondsWithThreeQuartersOfItsDamage) {
  ShootAttackBehaviorData shooting;
  shooting.bulletTemplate = templates.Find("Projectile");
  shooting.projectileSpeed = 3.0f;
  shooting.nextShotDelay = 1.0f;  // not in force: every copy waits five seconds first
  kind.attackBehavior = &shooting;
  Spawn(kind, {8, 0, 0}, 100, 10);
  RunSeconds(4.9f);
  EXPECT_EQ(ActiveWithTag("Projectile"), 0);
  RunSeconds(0.2f);
  ASSERT_EQ(ActiveWithTag("Projectile"), 1);
  SceneObject* shot = scene.FindAllWithTag("Projectile").front();
  auto* projectile = shot->GetComponent<ProjectileController>();
  // Three quarters of the attacker's 10: 10 * 0.75 = 7.5.
  EXPECT_DOUBLE_EQ(projectile->damageData.damage, 7.5);
  EXPECT_EQ(projectile->Speed(), 3.0f);
  EXPECT_EQ(shot->Layer(), PhysicsLayers::Enemy);
  EXPECT_FLOAT_EQ(shot->Rotation(), 180.0f);  // along the shooter's facing, towards the Redoubt
}

// The egg template gets its pool with the first egg, so a null Find shows that none was laid at
// any time, which a count of active eggs could not. The second attacker's first egg comes between
// 7.4 and 7.6 seconds after its spawn.
TEST_F(AttackerFixture, OnlyAttackersThatDidNotHatchLayEggs) {
  SpawnEggAttackBehaviorData laying;
  laying.eggTemplate = templates.Find("Alien Egg");
  kind.attackBehavior = &laying;
  Spawn(kind, {8, 0, 0}, 100, 10, 0.0f, "Hatched Attacker");
  RunSeconds(20.0f);
  EXPECT_EQ(SimplePool::Find(*templates.Find("Alien Egg")), nullptr);

  Spawn(kind, {-8, 0, 0}, 100);
  RunSeconds(7.4f);
  EXPECT_EQ(SimplePool::Find(*templates.Find("Alien Egg")), nullptr);
  RunSeconds(0.2f);
  const Pool* eggs = SimplePool::Find(*templates.Find("Alien Egg"));
  ASSERT_NE(eggs, nullptr);
}

struct SuicideCase {
  const char* what;
  bool redoubtFalls;
  const char* name;
  bool announced;
};

class SuicideHitTest : public AttackerFixture, public ::testing::WithParamInterface<SuicideCase> {};

// At speed 1 from x = 3, three seconds are enough to reach the Redoubt; exactly one recorded hit
// means contact doesn't strike again on later frames.
TEST_P(SuicideHitTest, HitsTheRedoubtAndIsRemovedAnnouncedOnlyWhenTheRunGoesOn) {
  const SuicideCase& c = GetParam();
  SpawnEggAttackBehaviorData laying;
  SuicideAttackBehaviorData suicide;
  // Both arms need the cast: a conditional expression finds no common type for pointers to two
  // different derived classes.
  kind.attackBehavior = std::string_view(c.name) == "Hatched Attacker" ? static_cast<AttackBehaviorData*>(&laying)
                                                                       : static_cast<AttackBehaviorData*>(&suicide);
  redoubt->destroyNextHit = c.redoubtFalls;
  EventRecorder events{Event::OnAttackerKilled};
  AttackerController& attacker = Spawn(kind, {3, 0, 0}, 100, 7, 1.0f, c.name);
  RunSeconds(3.0f);
  EXPECT_FALSE(attacker.Object().ActiveSelf()) << c.what;
  ASSERT_EQ(redoubt->hits.size(), 1u) << c.what;
  EXPECT_DOUBLE_EQ(redoubt->hits[0].damage, 7.0);
  EXPECT_EQ(events.Count("OnAttackerKilled"), c.announced ? 1 : 0) << c.what;
  EXPECT_EQ(ActiveWithTag("Decal"), 1) << "removal leaves a splat";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuicideHitTest,
    ::testing::Values(SuicideCase{"a hit the Redoubt survives counts", false, "Grunt", true},
                      SuicideCase{"a hit that destroys the Redoubt does not count", true, "Grunt", false},
                      SuicideCase{"a hatched egg layer's hit does not count", false, "Hatched Attacker", false}));

}  // namespace
}  // namespace redoubt::testing
