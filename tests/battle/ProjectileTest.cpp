/*
 * Fires pooled shots at attackers, the Redoubt and its shield, and checks the damage dealt and
 * when a shot stops or goes back to the pool. Contacts are mostly sent by hand, so a test decides
 * what is hit and in which order without waiting for the flight; lifetimes and the piercing flight
 * are checked by running the scene. The layer of the bullet data given to Fire settles which side
 * a shot can hurt. The second fixture builds on the first and adds a Redoubt with a shield.
 */
#include <gtest/gtest.h>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerHealthBehavior.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/DodgeDefenseBehaviorData.h"
#include "battle/attackers/SimpleDefenseBehaviorData.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "core/SimplePool.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "tests/EngineState.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

using testing::Hit;
using testing::Recorder;

class ProjectileTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  ProjectileTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // The falloff is in percent, so at 30 a piercing hit of 100 is followed by one of 70.
    testing::Start(falloff, 30.0f);
    friendly.layer = PhysicsLayers::Friendly;
    enemy.layer = PhysicsLayers::Enemy;
    plainKind.defenseBehavior = &plain;
    dodgingKind.defenseBehavior = &dodge;
    auto animation = std::make_shared<AnimatorDefinition>();
    // The hit clip does not loop and lasts 0.2 seconds, so running half a second after a regular
    // hit is enough for the shot to be gone.
    animation->states = {{.name = "Idle", .clipLength = 1.0f, .loop = true}, {.name = "Bullet Hit", .clipLength = 0.2f}};
    // The builder shares ownership of the animation, which therefore outlives this constructor,
    // and reaches the bullet data and the falloff through the fixture.
    shotTemplate = &scene.CreateTemplate("Projectile", [this, animation](SceneObject& object) {
      object.SetTag("Projectile");
      object.AddComponent<CircleArea>(0.05f);
      auto& animator = object.AddComponent<Animator>(animation);
      object.AddComponent<ProjectileVisualsBehavior>(ProjectileVisualsBehavior::Definition{.animator = &animator});
      object.AddComponent<ProjectileFloatingTextComponent>();
      ProjectileController::Definition d;
      d.bulletData = &friendly;
      d.slowingBulletData = &friendly;
      d.piercingBulletData = &friendly;
      d.explodingBulletData = &friendly;
      d.piercingShotDamageFalloff = &falloff;
      object.AddComponent<ProjectileController>(d);
    });
  }

  // Spawns a shot that flies at two units a second. The damage, the look and both callbacks are
  // given again at each call because the pool may hand back a shot that has been used before.
  ProjectileController& Fire(const Damage& damage, BulletData& look, Vector3 at = {}) {
    SceneObject* shot = SimplePool::Spawn(*shotTemplate, at, 0.0f);
    auto* projectile = shot->GetComponent<ProjectileController>();
    projectile->SetDamage(damage, 2.0f, &look);
    projectile->onDestroyDelegate = [this](SceneObject&) { ++destroyed; };
    projectile->onTargetDestroyedDelegate = [this] { ++targetsDestroyed; };
    return *projectile;
  }

  // Builds an attacker that stands ready to be hit; without a kind it is one that does not dodge.
  // The high default health keeps it alive, so the damage dealt can be read as the difference from
  // 1000.
  AttackerController& Attacker(Vector3 at, int health = 1000, AttackerData* kind = nullptr) {
    SceneObject& object = scene.CreateObject("Attacker");
    object.SetTag("Attacker");
    object.SetLayer(PhysicsLayers::Enemy);
    object.SetPosition(at);
    object.AddComponent<CircleArea>(0.2f);
    object.AddComponent<AttackerHealthBehavior>();
    auto& attacker = object.AddComponent<AttackerController>();
    attacker.Initialize(kind ? kind : &plainKind, health, 1, 1.0f, nullptr);
    return attacker;
  }

  Scene scene;
  FloatVariable falloff{"piercingShotDamageFalloff"};
  BulletData friendly{"turretBullet"};
  BulletData enemy{"enemyBullet"};
  SimpleDefenseBehaviorData plain{"plainDefense"};
  DodgeDefenseBehaviorData dodge{"dodgeDefense"};
  AttackerData plainKind{"grunt"};
  AttackerData dodgingKind{"dodger"};
  SceneObject* shotTemplate = nullptr;
  int destroyed = 0;
  int targetsDestroyed = 0;
};

// The shot has flown 4.9 unpaused seconds at the second check and 5.1 at the last; the ten paused
// seconds between must not count.
TEST_F(ProjectileTest, AShotThatHitsNothingIsDespawnedAfterFiveUnpausedSeconds) {
  ProjectileController& shot = Fire(Hit(10.0), friendly);
  testing::RunSeconds(scene, 2.0);
  EventManager::TriggerEvent(Event::OnGamePaused);
  testing::RunSeconds(scene, 10.0);
  EXPECT_TRUE(shot.Object().ActiveSelf());
  EventManager::TriggerEvent(Event::OnGameResumed);
  testing::RunSeconds(scene, 2.9);
  EXPECT_TRUE(shot.Object().ActiveSelf());
  testing::RunSeconds(scene, 0.2);
  EXPECT_FALSE(shot.Object().ActiveSelf());
  EXPECT_EQ(destroyed, 1);
}

// The falloff loses its decimals, so 29.9 works as 29 and the second hit deals 71. The damage
// itself keeps its fraction between hits: at 30 percent the 13th hit still carries 1.38 and deals
// 1, while the next would carry 0.97 and deals nothing. Worked in whole numbers, the damage would
// run out sooner.
TEST_F(ProjectileTest, PiercingDamageFallsByTheWholePercentUntilItIsBelowOne) {
  struct Case {
    float falloff;
    std::vector<int> firstHits;
    int hitsDelivered;  // 0: pierces for as long as it is tested
  };
  for (const Case& c : {Case{30.0f, {100, 70, 49, 34}, 13}, Case{29.9f, {100, 71, 50}, 14}, Case{0.0f, {100, 100, 100}, 0}}) {
    SCOPED_TRACE(c.falloff);
    falloff.RuntimeValue = c.falloff;
    ProjectileController& shot = Fire(Hit(100.0, DamageType::Piercing), friendly);
    std::vector<int> dealt;
    for (int i = 0; i < 16; ++i) {
      // A fresh attacker for each contact starts at 1000 health, so the loss it shows is the
      // damage of that one hit.
      AttackerController& attacker = Attacker({0.0f, 0.0f, 0.0f});
      shot.Object().SendTriggerContact(attacker.Object());
      dealt.push_back(1000 - attacker.Health());
      attacker.Object().SetActive(false);
    }
    for (std::size_t i = 0; i < c.firstHits.size(); ++i) EXPECT_EQ(dealt[i], c.firstHits[i]) << "hit " << i;
    const int delivered = static_cast<int>(std::count_if(dealt.begin(), dealt.end(), [](int d) { return d > 0; }));
    EXPECT_EQ(delivered, c.hitsDelivered == 0 ? 16 : c.hitsDelivered);
    // A shot whose damage has run out counts as stopped; without falloff it is still piercing
    // after 16 hits.
    EXPECT_EQ(shot.targetHit, c.hitsDelivered != 0);
    SimplePool::Despawn(shot.Object());
  }
}

TEST_F(ProjectileTest, AnExplodingShotHitsEveryAttackerNearbyOnceThenTurnsRegular) {
  ProjectileController& shot = Fire(Hit(10.0, DamageType::Exploding), friendly);
  // The attackers have to stand in place before the contact, because the explosion looks for those
  // nearby at that moment. One contact is sent, so the loss of the attacker 0.4 units away comes
  // from the explosion.
  AttackerController& direct = Attacker({0.1f, 0.0f, 0.0f});
  AttackerController& near = Attacker({0.0f, 0.4f, 0.0f});
  AttackerController& far = Attacker({2.0f, 0.0f, 0.0f});
  shot.Object().SendTriggerContact(direct.Object());
  EXPECT_EQ(direct.Health(), 1000 - 20);  // the explosion and the direct hit
  EXPECT_EQ(near.Health(), 1000 - 10);
  EXPECT_EQ(far.Health(), 1000);
  // Once it has gone off, the shot is a regular one and has no second explosion left.
  EXPECT_EQ(shot.damageData.damageType, DamageType::Regular);
  EXPECT_TRUE(shot.targetHit);
}

TEST_F(ProjectileTest, ADodgedShotShowsMissAndFliesOnToTheNextAttacker) {
  Random::Shared().Seed(7);
  Recorder texts(Event::OnFloatingTextDispatched);
  int misses = 0;
  // Dodging is a matter of chance, so shots are fired until one misses. At even odds, 40 hits in a
  // row are next to impossible, and the loop ends with the first miss.
  for (int i = 0; i < 40 && misses == 0; ++i) {
    ProjectileController& shot = Fire(Hit(10.0), friendly);
    AttackerController& dodger = Attacker({}, 1000, &dodgingKind);
    shot.Object().SendTriggerContact(dodger.Object());
    if (dodger.Health() == 1000) {
      ++misses;
      EXPECT_FALSE(shot.targetHit);
      // The attackers built here have no floating text component, so shots that hit before the
      // miss add nothing, and the one text must be the miss.
      ASSERT_EQ(texts.Count(), 1u);
      EXPECT_EQ(texts.Last().Get<std::string>(1), "Miss");
      AttackerController& next = Attacker({});
      shot.Object().SendTriggerContact(next.Object());
      // The miss used up neither the shot nor its damage: the next attacker loses the full 10.
      EXPECT_EQ(next.Health(), 990);
    }
    SimplePool::Despawn(shot.Object());
  }
  EXPECT_EQ(misses, 1);
}

TEST_F(ProjectileTest, AContactAfterTheShotHasStoppedDealsNothing) {
  ProjectileController& shot = Fire(Hit(10.0), friendly);
  AttackerController& first = Attacker({});
  // Both attackers stand in the same spot, as when a shot touches two in one step; the regular
  // shot is spent on the first.
  AttackerController& second = Attacker({});
  shot.Object().SendTriggerContact(first.Object());
  shot.Object().SendTriggerContact(second.Object());
  EXPECT_EQ(first.Health(), 990);
  EXPECT_EQ(second.Health(), 1000);
}

TEST_F(ProjectileTest, AKillReportsTheTargetDestroyedAndTheShotGoesOnceItsHitHasPlayed) {
  ProjectileController& shot = Fire(Hit(10.0), friendly);
  AttackerController& attacker = Attacker({}, 5);
  shot.Object().SendTriggerContact(attacker.Object());
  // The kill is reported during the contact itself, before a frame has run, while the shot waits
  // for its hit to play.
  EXPECT_EQ(targetsDestroyed, 1);
  testing::RunSeconds(scene, 0.5);
  EXPECT_FALSE(shot.Object().ActiveSelf());
  EXPECT_EQ(destroyed, 1);
}

// The dodge is a fair coin: over many shots about half miss, not one in ten.
TEST_F(ProjectileTest, ADodgerDodgesHalfOfTheShotsThatReachIt) {
  Random::Shared().Seed(11);
  // One dodger takes the whole series: 2000 shots at 1 damage cannot bring a million health to
  // zero, so its death does not cut the count short.
  AttackerController& dodger = Attacker({}, 1'000'000, &dodgingKind);
  constexpr int kShots = 2000;
  int misses = 0;
  for (int i = 0; i < kShots; ++i) {
    ProjectileController& shot = Fire(Hit(1.0), friendly);
    const int before = dodger.Health();
    shot.Object().SendTriggerContact(dodger.Object());
    // An unchanged health is what tells a dodge from a hit, since a hit takes 1.
    misses += dodger.Health() == before ? 1 : 0;
    SimplePool::Despawn(shot.Object());
  }
  Random::Shared().Seed(11);
  // 1000 of 2000 expected; four standard deviations of a fair coin over 2000 throws are 89.
  EXPECT_NEAR(misses, kShots / 2, 90);
}

// A shot taken from the pool again flies its full five seconds, however long its last life was.
TEST_F(ProjectileTest, ARecycledShotLivesItsFiveSecondsAgain) {
  ProjectileController& first = Fire(Hit(10.0), friendly);
  SceneObject* object = &first.Object();
  testing::RunSeconds(scene, 4.0);
  SimplePool::Despawn(*object);
  ProjectileController& again = Fire(Hit(10.0), friendly);
  ASSERT_EQ(&again.Object(), object) << "the pool hands back the same shot";
  // Together with the 4 seconds of its first life the object has now flown 8.9. A timer carried
  // over from that life would have ended it one second into this one.
  testing::RunSeconds(scene, 4.9);
  EXPECT_TRUE(object->ActiveSelf());
  testing::RunSeconds(scene, 0.2);
  EXPECT_FALSE(object->ActiveSelf());
}

// A piercing shot plays its hit and flies on; neither the hit's end (0.2 s) nor the end of its
// effect (0.3 s) stops it, also when the pooled shot last ended with a regular hit.
TEST_F(ProjectileTest, APiercingShotFliesOnAfterItsHitHasPlayed) {
  for (const bool recycled : {false, true}) {
    SCOPED_TRACE(recycled ? "recycled after a regular hit" : "fresh");
    if (recycled) {
      // This run leaves the pooled object in the state a regular hit ends in, including a finished
      // hit clip. The piercing shot below must not inherit the despawn that follows such a hit.
      ProjectileController& regular = Fire(Hit(10.0), friendly);
      AttackerController& target = Attacker({});
      regular.Object().SendTriggerContact(target.Object());
      testing::RunSeconds(scene, 0.5);
      ASSERT_FALSE(regular.Object().ActiveSelf()) << "a regular shot goes once its hit has played";
      target.Object().SetActive(false);
    }
    ProjectileController& shot = Fire(Hit(100.0, DamageType::Piercing), friendly);
    // The contact with this attacker is sent by hand although it stands three units away, so the
    // flight along x is not disturbed.
    AttackerController& first = Attacker({0.0f, 3.0f, 0.0f});  // off the shot's path
    AttackerController& second = Attacker({3.0f, 0.0f, 0.0f});  // ahead on it
    shot.Object().SendTriggerContact(first.Object());
    EXPECT_EQ(first.Health(), 1000 - 100);
    testing::RunSeconds(scene, 1.0);
    ASSERT_TRUE(shot.Object().ActiveSelf());
    EXPECT_NEAR(shot.Object().Position().x, 2.0f, 0.05f) << "two units a second";
    // At two units a second the shot covers x from 2 to 4 in this second and touches the attacker
    // at 3 through the scene's own contacts.
    testing::RunSeconds(scene, 1.0);
    ASSERT_TRUE(shot.Object().ActiveSelf());
    EXPECT_EQ(second.Health(), 1000 - 70) << "met on the way, at 30 % less after the first hit";
    first.Object().SetActive(false);
    second.Object().SetActive(false);
    SimplePool::Despawn(shot.Object());
  }
}

class EnemyShotTest : public ProjectileTest {
 protected:
  // The shield hangs under the Redoubt's object and starts with a charge of 10 out of 20, a
  // recharge rate of 1 and a delay of 2 seconds. The tests use that delay to choose between a
  // shield that is up and one that is down.
  EnemyShotTest() {
    testing::Start(charge, 10);
    testing::Start(maximum, 20);
    testing::Start(rate, 1.0f);
    testing::Start(delay, 2.0f);
    RedoubtShieldController::Definition d;
    d.shieldCapacity = &charge;
    d.maxShieldCapacity = &maximum;
    d.shieldRechargeRate = &rate;
    d.shieldRechargeDelay = &delay;
    shield = &redoubt.object->GetScene().CreateObject("Shield", redoubt.object).AddComponent<RedoubtShieldController>(d);
  }

  testing::RedoubtValues values;
  // The rig is built from the scene of the base fixture and from the values declared just above
  // it, so the values have to stay ahead of it.
  testing::RedoubtRig redoubt{scene, values};
  IntVariable charge{"redoubtShieldCapacity"};
  IntVariable maximum{"redoubtMaxShieldCapacity"};
  FloatVariable rate{"rate"};
  FloatVariable delay{"delay"};
  RedoubtShieldController* shield = nullptr;
};

TEST_F(EnemyShotTest, AShieldThatIsUpStopsTheShotAndTheRedoubtTakesNothing) {
  // Running past the delay of 2 seconds brings the shield up. The charge is then set to 10 by
  // hand, so recharging during the wait does not matter and a hit of 4 leaves 6.
  testing::RunSeconds(scene, 2.1);
  charge.RuntimeValue = 10;
  ProjectileController& shot = Fire(Hit(4.0), enemy, {3.0f, 0.0f, 0.0f});
  shot.Object().SendTriggerContact(shield->Object());
  EXPECT_TRUE(shot.targetHit);
  EXPECT_EQ(charge.RuntimeValue, 6);
  // The shot is already spent on the shield, so touching the Redoubt afterwards must leave its
  // health at 100.
  shot.Object().SendTriggerContact(*redoubt.object);
  EXPECT_EQ(values.health.RuntimeValue, 100);
}

TEST_F(EnemyShotTest, AShotThroughADownShieldHitsTheRedoubtOnce) {
  ProjectileController& shot = Fire(Hit(4.0), enemy, {3.0f, 0.0f, 0.0f});
  // No time has run, so the shield is still down although its charge is 10: its state decides
  // whether it stops a shot, not the charge alone.
  ASSERT_EQ(shield->shieldState, RedoubtShieldController::ShieldState::Depleted);
  shot.Object().SendTriggerContact(shield->Object());
  EXPECT_FALSE(shot.targetHit);
  shot.Object().SendTriggerContact(*redoubt.object);
  EXPECT_EQ(values.health.RuntimeValue, 96);
  // A repeated contact with the same target must not count twice: 100 less 4 is 96, and it stays
  // there.
  shot.Object().SendTriggerContact(*redoubt.object);
  EXPECT_EQ(values.health.RuntimeValue, 96);
}

TEST_F(EnemyShotTest, FriendlyShotsPassTheRedoubtAndEnemyShotsPassAttackers) {
  ProjectileController& friendlyShot = Fire(Hit(4.0), friendly);
  friendlyShot.Object().SendTriggerContact(*redoubt.object);
  EXPECT_EQ(values.health.RuntimeValue, 100);
  ProjectileController& enemyShot = Fire(Hit(4.0), enemy);
  AttackerController& attacker = Attacker({});
  enemyShot.Object().SendTriggerContact(attacker.Object());
  EXPECT_EQ(attacker.Health(), 1000);
  // Passing an attacker does not use up an enemy shot, so it can still go on to the Redoubt.
  EXPECT_FALSE(enemyShot.targetHit);
}

}  // namespace
}  // namespace redoubt
