// How each defence turns a hit into the damage the attacker takes.

#include <memory>

#include "battle/attackers/AbsorbDamageBehaviorData.h"
#include "battle/attackers/DodgeDefenseBehaviorData.h"
#include "battle/attackers/ExplodingDefenseBehaviorData.h"
#include "battle/attackers/ExplosionController.h"
#include "battle/attackers/ReflectDamageBehaviorData.h"
#include "battle/attackers/ShieldDefenseBehaviorData.h"
#include "battle/weapons/ProjectileController.h"
#include "platform/Animator.h"
#include "tests/battle/AttackerFixture.h"

namespace redoubt::testing {
namespace {

// Runs hits through the defence variants and checks what gets past them. The table test clones an
// authored variant and calls TakeHit on the copy, which covers the sums a single hit can show. The
// shield and reflect tests keep one copy over many hits, because charges and chance show only over
// a series. The exploding tests go through AttackerController::TakeDamage instead, since the blast
// belongs to a death, and read the result from the hits the recording Redoubt kept.
struct DefenseCase {
  const char* what;
  std::unique_ptr<DefenseBehaviorData> (*make)();
  // False passes a null source, as area damage does: reflect then takes 0 of 50, while the shield
  // still cuts 100 to 15.
  bool withSource;
  double damage;
  double expected;
};

// Each instantiation is a plain function returning the base type, so its address fits the make
// field. The row stays copyable, which a row owning a unique_ptr would not be.
template <class T>
std::unique_ptr<DefenseBehaviorData> Make() {
  return std::make_unique<T>();
}

class DefenseTakeHitTest : public AttackerFixture, public ::testing::WithParamInterface<DefenseCase> {};

TEST_P(DefenseTakeHitTest, TakesTheHitAsItsVariantSays) {
  const DefenseCase& c = GetParam();
  SceneObject& victim = scene.CreateObject("Victim");
  SceneObject& source = scene.CreateObject("Source");
  auto authored = c.make();
  auto copy = authored->Clone();
  EXPECT_DOUBLE_EQ(copy->TakeHit(c.withSource ? &source : nullptr, victim, Hit(c.damage)), c.expected) << c.what;
}

// Absorb keeps 75 percent, so 100 gives 75, but a hit of 1 would give 0.75 and is raised to 1. In
// the same way a blocked 2 would be 0.3 and counts as 1. The 0.15f is widened from float on
// purpose: a double 0.15 differs by more than EXPECT_DOUBLE_EQ allows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefenseTakeHitTest,
    ::testing::Values(DefenseCase{"simple takes it all", Make<SimpleDefenseBehaviorData>, true, 10, 10},
                      DefenseCase{"dodge takes delivered hits in full", Make<DodgeDefenseBehaviorData>, true, 10, 10},
                      DefenseCase{"absorb keeps at least 1", Make<AbsorbDamageBehaviorData>, true, 1, 1},
                      DefenseCase{"absorb takes three quarters", Make<AbsorbDamageBehaviorData>, true, 100, 75},
                      DefenseCase{"reflect is immune to area damage", Make<ReflectDamageBehaviorData>, false, 50, 0},
                      DefenseCase{"shield without a source still blocks", Make<ShieldDefenseBehaviorData>, false, 100,
                                  100 * static_cast<double>(0.15f)},
                      DefenseCase{"a blocked hit is never below 1", Make<ShieldDefenseBehaviorData>, true, 2, 1}));

TEST_F(AttackerFixture, ShieldBlocksFiveHitsThenLetsEveryHitThroughWithoutAnimation) {
  ShieldDefenseBehaviorData authored;
  authored.shieldTemplate = templates.Find("Attacker Shield");
  authored.shieldCharges = 1;  // not in force: every copy starts with five
  auto copy = authored.Clone();
  auto& shield = static_cast<ShieldDefenseBehaviorData&>(*copy);
  SceneObject& victim = scene.CreateObject("Victim");
  SceneObject& source = scene.CreateObject("Source");
  source.SetPosition({-2, 0, 0});
  for (int hit = 1; hit <= 6; ++hit) {
    const double taken = copy->TakeHit(&source, victim, Hit(100));
    // An assert, because the lines below go through the pointer. The shield object must still be
    // there on the sixth hit, when the charges are gone.
    ASSERT_NE(shield.shield, nullptr);
    EXPECT_EQ(shield.shield->Parent(), &victim);
    if (hit <= 5) {
      EXPECT_DOUBLE_EQ(taken, 100 * static_cast<double>(0.15f)) << "hit " << hit;
      EXPECT_TRUE(shield.shieldAnimator->IsTriggerSet("Trigger Shield")) << "hit " << hit;
    } else {
      EXPECT_DOUBLE_EQ(taken, 100);
      // This relies on the frame run after hit five. Without it that hit's trigger would still be
      // set and look like a sixth block.
      EXPECT_FALSE(shield.shieldAnimator->IsTriggerSet("Trigger Shield"));
    }
    scene.RunFrame(1.0f / 60.0f);  // the animator takes the trigger
  }
  // CleanUp clears the copy's own pointer, so the object is remembered here to see that it was
  // switched off.
  SceneObject* picture = shield.shield;
  copy->CleanUp();
  EXPECT_EQ(shield.shield, nullptr);
  EXPECT_FALSE(picture->ActiveSelf());
}

TEST_F(AttackerFixture, ReflectedShotTurnsBackOnTheEnemyLayerWithoutItsModifier) {
  ReflectDamageBehaviorData authored;
  authored.bulletTemplate = templates.Find("Projectile");
  auto copy = authored.Clone();
  SceneObject& victim = scene.CreateObject("Victim");
  victim.SetPosition({3, 0, 0});
  SceneObject* incoming = SimplePool::Spawn(Template("Projectile"), {2, 0, 0}, 0.0f);
  // The reflected shots are later expected to have this speed of 6.
  incoming->GetComponent<ProjectileController>()->SetDamage(Hit(10), 6.0f, nullptr);
  Damage hit = Hit(10);
  hit.damageModifier = 4;
  int reflected = 0;
  for (int i = 0; i < 200; ++i) {
    const int before = ActiveWithTag("Projectile");
    const double taken = copy->TakeHit(incoming, victim, hit);
    // A reflection shows as one more active projectile. No frame runs inside the loop, so no shot
    // flies off between the two counts.
    if (ActiveWithTag("Projectile") == before) {
      // Not reflected: the victim takes the whole hit, 10 and the modifier's 4.
      EXPECT_EQ(taken, 14.0);
      continue;
    }
    ++reflected;
    EXPECT_EQ(taken, 0.0);
  }
  // One in ten, give or take what 200 draws allow.
  EXPECT_GT(reflected, 5);
  // At one in ten, 200 hits give 20 on average with a deviation of about 4.2, so both bounds lie
  // more than three deviations out.
  EXPECT_LT(reflected, 45);
  for (SceneObject* shot : scene.FindAllWithTag("Projectile")) {
    // The incoming shot carries the same tag but was never turned, so the checks below do not
    // apply to it.
    if (shot == incoming) continue;
    auto* projectile = shot->GetComponent<ProjectileController>();
    EXPECT_EQ(shot->Layer(), PhysicsLayers::Enemy);
    EXPECT_EQ(projectile->damageData.damageModifier, 0.0);
    EXPECT_EQ(projectile->Speed(), 6.0f);
    // The incoming shot has rotation 0, so straight back is 180 and the spread is 45 either way.
    // Negative angles are first brought into the same range: -170 becomes 190. The extra 0.1
    // allows for float rounding.
    EXPECT_GE(shot->Rotation() >= 0 ? shot->Rotation() : shot->Rotation() + 360.0f, 134.9f);
    EXPECT_LE(shot->Rotation() >= 0 ? shot->Rotation() : shot->Rotation() + 360.0f, 225.1f);
  }
}

TEST_F(AttackerFixture, ExplodingAttackerHitsTheRedoubtForTwentyFiveOnlyWhenTheKillingHitHadASource) {
  ExplodingDefenseBehaviorData exploding;
  exploding.explosionTemplate = templates.Find("Explosion");
  exploding.explosionDamage = 99;  // not in force
  kind.defenseBehavior = &exploding;
  SceneObject& shot = scene.CreateObject("Shot");
  AttackerController& nearRedoubt = Spawn(kind, {1.2f, 0, 0}, 10);
  EXPECT_TRUE(nearRedoubt.TakeDamage(&shot, Hit(10), {1, 0}));
  ASSERT_EQ(redoubt->hits.size(), 1u);
  EXPECT_DOUBLE_EQ(redoubt->hits[0].Calculate(), 25.0);

  AttackerController& bombed = Spawn(kind, {1.2f, 0, 0}, 10);
  // This hit kills as well, but its source is null, so the Redoubt's count stays at one.
  EXPECT_TRUE(bombed.TakeDamage(nullptr, Hit(10, DamageType::Splash), {}));
  EXPECT_EQ(redoubt->hits.size(), 1u);

  AttackerController& wounded = Spawn(kind, {1.2f, 0, 0}, 10);
  // Nine of ten health leaves the attacker alive, and without a death there is no blast.
  EXPECT_FALSE(wounded.TakeDamage(&shot, Hit(9), {}));
  EXPECT_EQ(redoubt->hits.size(), 1u);
  int shown = 0;
  for (SceneObject* object : scene.FindAllWithTag("Untagged")) {
    if (object->GetComponent<ExplosionController>() && object->ActiveInHierarchy()) ++shown;
  }
  // Both deaths show an explosion, though only the one with a source hurt the Redoubt. The wounded
  // attacker adds none.
  EXPECT_EQ(shown, 2);
}

TEST_F(AttackerFixture, ExplosionOutOfReachOfTheRedoubtHitsNothing) {
  ExplodingDefenseBehaviorData exploding;
  kind.defenseBehavior = &exploding;
  SceneObject& shot = scene.CreateObject("Shot");
  // The Redoubt's area has radius 0.5, so its edge is 1.6 away, just beyond the blast's 1.5. The
  // kill has a source, which leaves distance as the only reason for no hit.
  AttackerController& far = Spawn(kind, {2.1f, 0, 0}, 10);
  far.TakeDamage(&shot, Hit(10), {});
  EXPECT_TRUE(redoubt->hits.empty());
}

}  // namespace
}  // namespace redoubt::testing
