// The bomber and its bombs on the Redoubt the redoubt module builds (with its "Sun"), from the
// shipped content: the loop it flies, the cadence of its bombs, what a bomb strikes and when,
// and where its bombs go at a reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "battle/attackers/AttackerModule.h"
#include "battle/combat/IDamageable.h"
#include "battle/redoubt/RedoubtModule.h"
#include "battle/weapons/WeaponModule.h"
#include "battle/weapons/units/BombAnimationBehavior.h"
#include "battle/weapons/units/BombController.h"
#include "battle/weapons/units/BombExplosionEffect.h"
#include "battle/weapons/units/BomberController.h"
#include "battle/weapons/units/BomberMovementController.h"
#include "battle/weapons/units/BombingController.h"
#include "battle/weapons/units/UnitModule.h"
#include "battle/weapons/units/UnitRecipes.h"
#include "core/CoreModule.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentRegistry.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/Animator.h"
#include "platform/CircleArea.h"
#include "platform/Clock.h"
#include "platform/PhysicsLayers.h"
#include "platform/Random.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "progression/currency/CurrencyModule.h"
#include "progression/features/FeatureModule.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/shop/ShopModule.h"
#include "progression/upgrades/UpgradeModule.h"
#include "session/SessionModule.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// At this step 60 frames make a second, which is how the frame counts in the tests turn into
// times.
constexpr float kFrame = 1.0f / 60.0f;

// Climbs three folders from this source file to the project root. It relies on the path the
// compiler was given, so a relative one resolves only from the matching working directory.
std::filesystem::path ContentFolder() {
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content";
}

// An attacker as a bomb sees it: the tag, one or more shapes, and a record of every blow.
class HitLog : public Component, public IDamageable {
 public:
  // The three lists grow together, so one index describes one blow. Returning false reports the
  // attacker as still standing, and it can be struck again.
  bool TakeDamage(SceneObject* attacker, Damage damageData, Vector2 impactDirection) override {
    dealers.push_back(attacker);
    hits.push_back(damageData);
    directions.push_back(impactDirection);
    return false;
  }
  std::vector<SceneObject*> dealers;
  std::vector<Damage> hits;
  std::vector<Vector2> directions;
};

// Builds a real scene from the shipped content and the modules' own templates. Tests take bombers
// and bombs from the pool, change shared assets to set speeds and chances, and step frames by
// hand.
class BomberTest : public ::testing::Test {
 protected:
  // First member: the shared generator and input are reset before the rest is built and after.
  testing::EngineStateReset engineState;

  BomberTest() {
    Random::Shared().Seed(7);
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // Content types must be registered by the modules before the files that use them are loaded.
    for (const GameModule* module : modules) module->RegisterContent(registry);
    std::vector<std::filesystem::path> files;
    for (const char* file : {"core.json", "session.json", "currencies.json", "features.json", "upgrades.json",
                             "sounds.json", "weapons.json", "redoubt.json", "shop.json", "units.json", "bomber.json"}) {
      files.push_back(ContentFolder() / file);
    }
    const ContentLoadResult loaded = content.LoadFiles(files);
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failure is only recorded
    // here and the setup goes on.
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    ModuleBuild build(run, nullptr, problems);
    WeaponModule().RegisterTemplates(build);
    RegisterBomberRecipe(build);
    RedoubtModule redoubtModule;
    // The collaborators are built before the managers, in the order of the build stages, and both
    // follow the weapon and bomber templates.
    redoubtModule.Build(SceneStage::Collaborators, build);
    redoubtModule.Build(SceneStage::Managers, build);
    EXPECT_TRUE(problems.Ok()) << problems.Message();
    // The Redoubt's turret aims only at attackers announced as spawned, so it leaves the tests'
    // own attackers to the bombs.
    bomberTemplate = const_cast<SceneObject*>(templates.Find("Bomber"));
    // The library hands out const templates; the cast lets the fixture keep them in its non-const
    // pointers.
    bombTemplate = const_cast<SceneObject*>(templates.Find("Bomb"));
  }

  // Returns the store's own asset and not a copy, so a RuntimeValue written by a test is what the
  // units then read.
  template <class T>
  T& Asset(const char* name) {
    T* asset = content.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  FloatVariable& Float(const char* name) { return Asset<FloatVariable>(name); }

  // The default place is the lowest point of the loop, which is also waypoint 18.
  SceneObject& SpawnBomber(Vector3 at = {0.0f, -4.0f, 0.0f}, float rotation = 0.0f) {
    SceneObject* bomber = SimplePool::Spawn(*bomberTemplate, at, rotation);
    EXPECT_NE(bomber, nullptr);
    return *bomber;
  }
  // The damage and radius are set after the bomb has left the pool. Whatever the bomb works out on
  // being taken out therefore still uses the radius of its previous use, or the template's for a
  // new one.
  SceneObject& SpawnBomb(Vector3 at, const Damage& damage, float radius) {
    SceneObject* bomb = SimplePool::Spawn(*bombTemplate, at, 0.0f);
    bomb->GetComponent<BombController>()->SetDamage(damage, radius);
    return *bomb;
  }

  // Each radius adds one circle to the same object, and a bomb strikes once per circle it reaches.
  // The tag and the layer are what set this object apart from the untagged rock used below.
  HitLog& Attacker(Vector3 at, std::initializer_list<float> shapeRadii = {0.3f}) {
    SceneObject& object = scene.CreateObject("Attacker");
    object.SetTag("Attacker");
    object.SetLayer(PhysicsLayers::Enemy);
    object.SetPosition(at);
    for (float radius : shapeRadii) object.AddComponent<CircleArea>(radius);
    return object.AddComponent<HitLog>();
  }

  // Runs frames and notes the frame of every bomb the bombing controller releases in them.
  void Frames(int count, BombingController* bay = nullptr, float frame = kFrame) {
    for (int i = 0; i < count; ++i) {
      // A copy of the list before the frame, so a handle found only afterwards is a new bomb.
      // Bombs that leave the list in the same frame do not disturb the search, as a comparison of
      // sizes would.
      std::vector<ObjectHandle> before = bay ? bay->projectiles : std::vector<ObjectHandle>{};
      scene.RunFrame(frame);
      if (!bay) continue;
      for (const ObjectHandle& bomb : bay->projectiles) {
        if (std::find(before.begin(), before.end(), bomb) == before.end()) drops.push_back(scene.GetTime().frameCount);
      }
    }
  }

  CoreModule coreModule;
  SessionModule sessionModule;
  CurrencyModule currencyModule;
  FeatureModule featureModule;
  UpgradeModule upgradeModule;
  ShopModule shopModule;
  AttackerModule attackerModule;
  WeaponModule weaponModule;
  UnitModule unitModule;
  // Holds the addresses of the modules above, which must therefore be declared first.
  const std::vector<const GameModule*> modules{&coreModule,     &sessionModule,  &currencyModule,
                                               &featureModule,  &upgradeModule,  &shopModule,
                                               &attackerModule, &weaponModule,   &unitModule};
  // From here each member is built from earlier ones: the store from the registry, the templates
  // from the scene, and run from nearly all of them. The declaration order has to stay.
  Scene scene;
  ContentRegistry registry;
  ContentStore content{registry};
  TemplateLibrary templates{scene};
  ModuleLinks links;
  FakeClock clock;
  RenderPace renderPace;
  std::vector<std::shared_ptr<void>> kept;
  ContentLoadResult problems;
  ModuleBuild::Run run{scene, content, templates, links, clock, nullptr, renderPace, kept};
  SceneObject* bomberTemplate = nullptr;
  SceneObject* bombTemplate = nullptr;
  std::vector<std::int64_t> drops;  // frame counts of released bombs
};

// Splash is the default because a bomb without the freezing feature carries it.
Damage Bomb(double amount, DamageType type = DamageType::Splash) {
  Damage damage;
  damage.damage = amount;
  damage.damageType = type;
  return damage;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- the loop ----

TEST_F(BomberTest, TheLoopHasThirtyFiveWaypointsOnTheEllipseAndGoesFrom340DegreesBackTo0) {
  // Waypoints sit ten degrees apart, from index 0 to 34. The last one is at 340 degrees: 3.5 sin
  // 340° = -1.197 and 4 cos 340° = 3.759. There is none at 350, so the last leg spans twenty
  // degrees.
  auto& flight = *SpawnBomber().GetComponent<BomberMovementController>();
  struct Case {
    int index;
    Vector3 waypoint;  // 3.5 sin θ, 4 cos θ at θ = 10° × index
  };
  for (const Case& c : {Case{0, {0.0f, 4.0f, 0.0f}}, Case{9, {3.5f, 0.0f, 0.0f}}, Case{18, {0.0f, -4.0f, 0.0f}},
                        Case{27, {-3.5f, 0.0f, 0.0f}}, Case{34, {-1.1970705f, 3.7587705f, 0.0f}}}) {
    SCOPED_TRACE(c.index);
    ExpectNear(flight.Waypoint(c.index), c.waypoint);
  }
  // SetDestination takes the waypoint at the index and then moves the index on, so afterwards the
  // index names the waypoint after the current destination. From 34 it wraps to 0.
  flight.destinationIndex = 34;
  flight.SetDestination();
  ExpectNear(flight.destination, flight.Waypoint(34));
  EXPECT_EQ(flight.destinationIndex, 0);
  flight.SetDestination();
  ExpectNear(flight.destination, {0.0f, 4.0f, 0.0f});
  EXPECT_EQ(flight.destinationIndex, 1);
}

TEST_F(BomberTest, PlacementAfterLoadingIsOneOfTheFirstTenWaypointsAndStaysTheDestination) {
  auto& flight = *SpawnBomber().GetComponent<BomberMovementController>();
  // With 200 even draws the chance of missing a given place is 0.9 to the power 200, under one in
  // a billion, and the fixed seed makes the run repeatable.
  std::vector<int> seen(10, 0);
  for (int draw = 0; draw < 200; ++draw) {
    const Vector3 place = flight.SetPositionAndReturnNextDestination();
    // These two stop the test on failure, since the index is used for the array below.
    ASSERT_GE(flight.destinationIndex, 0);
    ASSERT_LT(flight.destinationIndex, 10);
    // Unlike SetDestination, the placement leaves the index on the waypoint it returns, so the
    // bomber starts out at its own destination.
    ExpectNear(place, flight.Waypoint(flight.destinationIndex));
    ExpectNear(flight.destination, place);
    ++seen[static_cast<std::size_t>(flight.destinationIndex)];
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 0; }));
}

TEST_F(BomberTest, SteeringIsMovementSpeedTimesAThousandthCappedAtATenthAndVelocityLosesMassEachFrame) {
  struct Case {
    float movementSpeed;
    float step;  // the steering step: speed × 0.001, at most 0.1
  };
  // The second row shows the cap: 200 x 0.001 would be 0.2, and 0.1 is used.
  for (const Case& c : {Case{1.5f, 0.0015f}, Case{200.0f, 0.1f}}) {
    SCOPED_TRACE(c.movementSpeed);
    Float("bomberMovementSpeed").RuntimeValue = c.movementSpeed;
    SceneObject& bomber = SpawnBomber({0.0f, -4.0f, 0.0f});
    auto& flight = *bomber.GetComponent<BomberMovementController>();
    // The target lies straight above the start and the velocity is cleared, so the whole movement
    // is along y and can be worked out by hand.
    flight.destination = {0.0f, 4.0f, 0.0f};
    flight.desiredVelocity = {};
    flight.UpdatePosition();
    // Moved by the step, then the velocity is divided by 1.045.
    ExpectNear(bomber.Position(), {0.0f, -4.0f + c.step, 0.0f});
    ExpectNear(flight.desiredVelocity, {0.0f, c.step / 1.045f, 0.0f});
    // The second step adds to what is left of the first. With the capped step, 0.1 / 1.045 =
    // 0.0957 remains, the bomber moves 0.1957, and it stands 0.2957 above its start.
    flight.UpdatePosition();
    ExpectNear(bomber.Position(), {0.0f, -4.0f + c.step + (c.step / 1.045f + c.step), 0.0f});
    // Put back so that the next row starts again from the given place.
    SimplePool::Despawn(bomber);
  }
}

// A rotated spawn point turns only the bomber's start, never its loop: it flies the ellipse.
TEST_F(BomberTest, ABomberFromARotatedSpawnPointFliesTheSameLoopAlongTheWorldsAxes) {
  for (float rotation : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(rotation);
    SceneObject& bomber = SpawnBomber({0.0f, -4.0f, 0.0f}, rotation);
    auto& flight = *bomber.GetComponent<BomberMovementController>();
    float farthest = 0.0f;
    int waypointsPassed = 0;
    int lastIndex = flight.destinationIndex;
    // One minute of flight at 60 frames per second.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      scene.RunFrame(kFrame);
      const Vector3 at = bomber.Position();
      // The ellipse's own measure: 1 on the loop, well under 2 for any reasonable overshoot.
      farthest = std::max(farthest, std::sqrt((at.x / 3.5f) * (at.x / 3.5f) + (at.y / 4.0f) * (at.y / 4.0f)));
      // The index moves on when a waypoint is reached, so its changes are counted; 35 of them make
      // one full round.
      if (flight.destinationIndex != lastIndex) ++waypointsPassed;
      lastIndex = flight.destinationIndex;
    }
    EXPECT_LT(farthest, 1.2f);
    EXPECT_GT(waypointsPassed, 35);  // a minute of flight goes more than once round
    SimplePool::Despawn(bomber);
  }
}

TEST_F(BomberTest, TheBomberFliesOnWhilePausedWithItsShadowUnderItAwayFromTheSun) {
  SceneObject& bomber = SpawnBomber();
  // Lets the bomber pick up speed before the pause, so the distance covered afterwards measures
  // steady flight.
  Frames(30);
  EventManager::TriggerEvent(Event::OnGamePaused);
  const Vector3 before = bomber.Position();
  Frames(60);
  EXPECT_GT((bomber.Position() - before).Length(), 0.5f);
  SceneObject* shadow = nullptr;
  // The shadow is looked up by name among the bomber's children, so renaming it in the recipe
  // would end the test at the check below.
  for (SceneObject* child : bomber.Children()) {
    if (child->Name() == "Shadow") shadow = child;
  }
  ASSERT_NE(shadow, nullptr);
  const Vector3 sun = scene.FindByName("Sun")->Position();
  const Vector3 away = bomber.Position() - sun;
  // The shadow lies 0.2 beyond the bomber on the line from the sun. Dividing by the length keeps
  // that distance the same wherever the bomber is on its loop.
  const Vector3 expected = bomber.Position() + away * (0.2f / away.Length());
  ExpectNear(shadow->Position(), expected, 1e-4f);
}

// ---- the cadence ----

TEST_F(BomberTest, NoBombInTheFirstTenSecondsOfUnpausedTimeThenOneEachCooldownOnEveryThirdFrame) {
  Float("bomberAttackSpeed").RuntimeValue = 2.0f;  // a cooldown of 0.5 s, 30 frames
  SceneObject& bomber = SpawnBomber();
  auto* bay = bomber.GetComponent<BombingController>();
  // Frame counts in drops are absolute, so the delay is measured from this value, less the 240
  // paused frames.
  const std::int64_t start = scene.GetTime().frameCount;
  Frames(300, bay);
  EventManager::TriggerEvent(Event::OnGamePaused);
  Frames(240, bay);  // four paused seconds do not count
  EventManager::TriggerEvent(Event::OnGameResumed);
  // Completes the ten seconds of delay and leaves 600 frames for bombing. At one bomb each 33
  // frames that is about eighteen, well over the ten asked for.
  Frames(300 + 600, bay);
  ASSERT_GE(drops.size(), 10u);
  // 600 unpaused frames of delay: the first try comes on the first third frame after them.
  const std::int64_t unpausedFramesBeforeFirst = drops.front() - start - 240;
  EXPECT_GT(unpausedFramesBeforeFirst, 600);
  EXPECT_LE(unpausedFramesBeforeFirst, 604);
  // Tries fall on frame counts divisible by three, so a gap is a multiple of three as well: a
  // cooldown of 30 frames that ends on the 30th or 31st misses the try at 30 and waits for 33.
  for (std::size_t i = 0; i < drops.size(); ++i) {
    EXPECT_EQ(drops[i] % 3, 0) << i;
    // The cooldown counts 30 frames from the drop and ends on the 30th or 31st; the next try
    // on a third frame after that is 33 frames on.
    if (i > 0) {
      EXPECT_EQ(drops[i] - drops[i - 1], 33) << i;
    }
  }
}

TEST_F(BomberTest, APausedBomberDropsNothingAndItsCooldownWaits) {
  Float("bomberAttackSpeed").RuntimeValue = 1.0f;
  SceneObject& bomber = SpawnBomber();
  auto* bay = bomber.GetComponent<BombingController>();
  // Ten seconds of delay are 600 frames, and the first bomb falls within four frames after them.
  // Only a few frames of its cooldown have passed when the pause comes.
  Frames(606, bay);
  ASSERT_EQ(drops.size(), 1u);
  EventManager::TriggerEvent(Event::OnGamePaused);
  // Ten times the cooldown of one second, so a cooldown that ran on during the pause would show as
  // a bomb soon after.
  Frames(600, bay);
  EXPECT_EQ(drops.size(), 1u);
  EventManager::TriggerEvent(Event::OnGameResumed);
  // Two seconds are enough for the rest of the cooldown and one more bomb, but not for a third.
  Frames(120, bay);
  EXPECT_EQ(drops.size(), 2u);
}

// Put away in the middle of a cooldown (a reset), a bomber bought again must bomb again.
TEST_F(BomberTest, ABomberTakenFromThePoolAgainStartsOffCooldownAndWaitsTenSeconds) {
  Float("bomberAttackSpeed").RuntimeValue = 0.1f;  // ten seconds of cooldown
  SceneObject& bomber = SpawnBomber();
  auto* bay = bomber.GetComponent<BombingController>();
  Frames(606, bay);
  ASSERT_EQ(drops.size(), 1u);
  // Makes sure the bomber really is put away in the middle of its cooldown, or the rest of the
  // test would prove nothing.
  ASSERT_TRUE(bay->attackOnCooldown);
  SimplePool::Despawn(bomber);
  SceneObject& again = SpawnBomber();
  // The pool must return the same object; a fresh bomber would be off cooldown anyway.
  ASSERT_EQ(&again, &bomber);
  drops.clear();
  // Just short of the 600 frames of delay. The 20 frames after it pass the latest first drop, so
  // both the new wait and the cleared cooldown are seen.
  Frames(590, bay);
  EXPECT_TRUE(drops.empty());
  Frames(20, bay);
  EXPECT_EQ(drops.size(), 1u);
}

// ---- the bombs ----

TEST_F(BomberTest, ABombCarriesASplashRecordOrAFreezingOneWithTheRollsOfItsFeatures) {
  auto& bay = *SpawnBomber().GetComponent<BombingController>();
  Asset<IntVariable>("turretDamage").RuntimeValue = 40;
  // Chances of 100 make each roll certain, so the unlocked flags alone decide what a bomb becomes.
  // A chance has no effect while its feature is locked.
  Float("turretCriticalHitChance").RuntimeValue = 100.0f;
  Float("turretCriticalHitDamage").RuntimeValue = 150.0f;
  Float("bomberFreezingBombChance").RuntimeValue = 100.0f;
  auto& critical = Asset<FeatureUnlockData>("criticalHitsFeature");
  auto& freezing = Asset<FeatureUnlockData>("freezingBombsFeature");
  struct Case {
    bool criticalUnlocked;
    bool freezingUnlocked;
    DamageType type;
    double amount;  // 40, × 1.5 when critical; the bomber's veteran upgrade at level 0 keeps it
  };
  for (const Case& c : {Case{false, false, DamageType::Splash, 40.0}, Case{true, false, DamageType::Splash, 60.0},
                        Case{false, true, DamageType::Freezing, 40.0}, Case{true, true, DamageType::Freezing, 60.0}}) {
    SCOPED_TRACE(::testing::Message() << c.criticalUnlocked << c.freezingUnlocked);
    critical.unlocked = c.criticalUnlocked;
    freezing.unlocked = c.freezingUnlocked;
    // The record is made anew on each call, so changing the flags between calls is enough. The
    // critical share is 150 per cent: 40 x 1.5 = 60.
    const Damage bomb = bay.GetTotalDamage();
    EXPECT_EQ(bomb.damageType, c.type);
    EXPECT_EQ(bomb.critical, c.criticalUnlocked);
    EXPECT_DOUBLE_EQ(bomb.Calculate(), c.amount);
  }
}

TEST_F(BomberTest, AFreezingBombExplodesInTheFreezingColourWithAFreezingHitAndANormalOneWhiteWithSplash) {
  const Color freezingColour{0.35f, 0.8f, 1.0f, 1.0f};  // as the content authors it
  struct Case {
    DamageType type;
    Color colour;
  };
  for (const Case& c : {Case{DamageType::Freezing, freezingColour}, Case{DamageType::Splash, Color::White()}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A new attacker for each round, so the expected count of one hit starts from an empty record.
    HitLog& attacker = Attacker({1.0f, 0.0f, 0.0f});
    SceneObject& bomb = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(25.0, c.type), 1.5f);
    auto* effect = bomb.GetComponent<BombExplosionEffect>();
    // Stops two frames before the end of the bomb's four seconds, when the blow has landed and the
    // burst is still showing. The four frames further down carry it past the end.
    Frames(4 * 60 - 2);
    ASSERT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->startColor, c.colour);
    EXPECT_EQ(effect->picture->color.r, c.colour.r);
    EXPECT_EQ(effect->picture->color.b, c.colour.b);
    ASSERT_EQ(attacker.hits.size(), 1u);
    EXPECT_EQ(attacker.hits[0].damageType, c.type);
    EXPECT_DOUBLE_EQ(attacker.hits[0].damage, 25.0);
    // A bomb strikes as area damage and names no dealer. The direction points from the bomb to the
    // attacker, here along positive x.
    EXPECT_EQ(attacker.dealers[0], nullptr);
    EXPECT_FLOAT_EQ(attacker.directions[0].x, 1.0f);
    Frames(4);
    EXPECT_FALSE(bomb.ActiveSelf());
    // Takes the struck attacker out of the way before the next round's bomb explodes at the same
    // place.
    attacker.Object().SetActive(false);
  }
}

// Damage at half the burst: 4 s of life, a burst of 1.9 s as authored + 0.35 s from the first
// use's radius of 1.5, so the burst starts below 2.25 s left and the blow lands below 1.125 s.
TEST_F(BomberTest, ABombBurstsAndThenStrikesAtHalfTheBurstAndIsPutAwayAtTheEndOfItsLife) {
  HitLog& attacker = Attacker({0.5f, 0.0f, 0.0f});
  SceneObject& bomb = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 1.5f);
  auto* controller = bomb.GetComponent<BombController>();
  auto* animator = bomb.GetComponent<Animator>();
  // The reach adds 0.23333333 x 1.5 = 0.35 s to the authored 1.9 s, which gives the 2.25 s that
  // the loops below wait for. Half of it, 1.125 s, is the time of the blow.
  EXPECT_FLOAT_EQ(controller->GetParticleSystemDuration(), 1.9f + 0.35f);
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Bomb Fall"));
  while (controller->remainingTimeToLive >= 2.25f) Frames(1);
  // The loop ends as soon as the time left has dropped below the mark; one more frame lets the
  // bomb act on it.
  Frames(1);
  EXPECT_FALSE(controller->playOnce);
  EXPECT_TRUE(animator->IsInState("Bomb Hidden"));
  // The burst has begun and the bomb's picture is hidden, but the damage must not come before the
  // burst is half over.
  EXPECT_TRUE(attacker.hits.empty());
  while (controller->remainingTimeToLive >= 1.125f) Frames(1);
  Frames(1);
  EXPECT_EQ(attacker.hits.size(), 1u);
  EXPECT_TRUE(bomb.ActiveSelf());
  // At most 1.125 s are left, which is 67.5 frames, so 70 see the bomb put away. The count of hits
  // is checked again to rule out a second blow at the end.
  Frames(70);
  EXPECT_FALSE(bomb.ActiveSelf());
  EXPECT_EQ(attacker.hits.size(), 1u);
}

TEST_F(BomberTest, ALargerRadiusWidensTheNextBombsCircleAtOnceButItsBurstOnlyFromTheBombsFollowingUse) {
  // The near edge of this small circle is at 2.2 - 0.1 = 2.1, beyond a radius of 1.5 and inside
  // one of 2.5.
  HitLog& attacker = Attacker({2.2f, 0.0f, 0.0f}, {0.1f});  // reached by a radius of 2.5, not 1.5
  SceneObject& bomb = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 2.5f);
  auto* effect = bomb.GetComponent<BombExplosionEffect>();
  // The burst's size was set when the bomb left the pool, before SpawnBomb gave it the new radius,
  // so it still follows 1.5.
  EXPECT_FLOAT_EQ(effect->startLifetime, 0.23333333f * 1.5f);
  Frames(4 * 60 + 2);
  EXPECT_EQ(attacker.hits.size(), 1u);
  ASSERT_FALSE(bomb.ActiveSelf());
  // The second use of the same bomb finds the radius of 2.5 that the first one left behind, and
  // the burst grows to 0.23333333 x 2.5 = 0.583 s.
  SceneObject& again = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 2.5f);
  ASSERT_EQ(&again, &bomb);
  EXPECT_FLOAT_EQ(effect->startLifetime, 0.23333333f * 2.5f);
}

struct ShortBurst {
  const char* name;
  float duration;       // the burst's own seconds
  float startLifetime;  // what its reach adds
  float frame;
};

void PrintTo(const ShortBurst& burst, std::ostream* out) { *out << burst.name; }

// Adds the burst table to the bomber fixture, so each case gets a complete scene of its own.
class ShortBurstTest : public BomberTest, public ::testing::WithParamInterface<ShortBurst> {};

// A burst shorter than a frame's step round the bomb's last moments still strikes, once.
TEST_P(ShortBurstTest, ABombStrikesExactlyOnceWhateverTheBurstAndFrameLength) {
  HitLog& attacker = Attacker({0.5f, 0.0f, 0.0f});
  SceneObject& bomb = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 1.5f);
  auto* effect = bomb.GetComponent<BombExplosionEffect>();
  // Overwritten after the spawn and before the first frame, so the bomb runs its whole life with
  // the burst of the case.
  effect->duration = GetParam().duration;
  effect->startLifetime = GetParam().startLifetime;
  // Runs 4.5 s, half a second over the bomb's life: 270 frames at 1/60 or 18 at 0.25. Rounding
  // keeps the division from losing a frame.
  Frames(static_cast<int>(std::lround(4.5f / GetParam().frame)), nullptr, GetParam().frame);
  EXPECT_FALSE(bomb.ActiveSelf());
  EXPECT_EQ(attacker.hits.size(), 1u);
}

// In the second case the blow is due 0.1 s before the end, less than one frame of 0.25 s, so a
// single step can jump over that whole window. With no burst at all there is no window, and the
// blow must still come.
INSTANTIATE_TEST_SUITE_P(Bursts, ShortBurstTest,
                         ::testing::Values(ShortBurst{"NoBurst", 0.0f, 0.0f, kFrame},
                                           ShortBurst{"BurstShorterThanAFrame", 0.2f, 0.0f, 0.25f},
                                           ShortBurst{"UsualBurst", 0.5f, 0.35f, kFrame},
                                           ShortBurst{"UsualBurstSlowFrames", 0.5f, 0.35f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BomberTest, AnAttackerWithTwoShapesInTheCircleIsStruckTwiceAndOthersAreLeftAlone) {
  // Both circles lie inside the radius of 1.5. The bomb counts shapes and not objects, hence two
  // hits on one attacker.
  HitLog& twoShapes = Attacker({1.0f, 0.0f, 0.0f}, {0.2f, 0.3f});
  // Its near edge is at 3.0 - 0.3 = 2.7, out of reach.
  HitLog& outside = Attacker({3.0f, 0.0f, 0.0f});
  // Has a shape and a damageable like an attacker, but neither the tag nor the layer, so a bomb
  // has to pass it over.
  SceneObject& untagged = scene.CreateObject("Rock");
  untagged.AddComponent<CircleArea>(0.3f);
  HitLog& rock = untagged.AddComponent<HitLog>();
  SceneObject& bomb = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 1.5f);
  // Called directly so that only the choice of targets is tested, with no timing or frames
  // involved.
  bomb.GetComponent<BombController>()->Explode();
  EXPECT_EQ(twoShapes.hits.size(), 2u);
  EXPECT_TRUE(outside.hits.empty());
  EXPECT_TRUE(rock.hits.empty());
}

TEST_F(BomberTest, APausedBombHoldsItsFallAndItsLifeAndGoesOnWhenResumed) {
  SceneObject& bomb = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 1.5f);
  auto* controller = bomb.GetComponent<BombController>();
  auto* animator = bomb.GetComponent<Animator>();
  Frames(30);
  EventManager::TriggerEvent(Event::OnGamePaused);
  // Read straight after the pause and compared exactly later on, since not even a single frame's
  // step may be added while the game is paused.
  const float left = controller->remainingTimeToLive;
  const float fallen = animator->StateTime();
  Frames(600);
  EXPECT_EQ(animator->Speed(), 0.0f);
  EXPECT_EQ(controller->remainingTimeToLive, left);
  EXPECT_EQ(animator->StateTime(), fallen);
  EXPECT_TRUE(bomb.ActiveSelf());
  EventManager::TriggerEvent(Event::OnGameResumed);
  EXPECT_EQ(animator->Speed(), 1.0f);
  // Half a second of the four had passed, so 210 frames are left and 240 are enough.
  Frames(4 * 60);
  EXPECT_FALSE(bomb.ActiveSelf());
}

// Put away at a reset while the game was paused, a bomb misses the resume: its next use moves.
TEST_F(BomberTest, ABombPutAwayWhilePausedFallsAgainOnItsNextUse) {
  SceneObject& bomb = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 1.5f);
  Frames(2);
  EventManager::TriggerEvent(Event::OnGamePaused);
  // While in the pool the bomb does not hear the resume event that follows, so its speed has to be
  // restored when it is taken out again.
  SimplePool::Despawn(bomb);
  EventManager::TriggerEvent(Event::OnGameResumed);
  SceneObject& again = SpawnBomb({0.0f, 0.0f, 0.0f}, Bomb(10.0), 1.5f);
  ASSERT_EQ(&again, &bomb);
  auto* animator = bomb.GetComponent<Animator>();
  Frames(30);
  EXPECT_EQ(animator->Speed(), 1.0f);
  EXPECT_TRUE(animator->IsInState("Bomb Fall"));
  // A speed of 1 alone would not prove movement; after 30 frames the fall must have advanced by
  // about half a second.
  EXPECT_GT(animator->StateTime(), 0.4f);
}

// ---- the pool and the reset ----

TEST_F(BomberTest, EveryBombIsAnnouncedOnceWhenItIsMadeAndNotAgainWhenReused) {
  std::vector<SceneObject*> announced;
  // The callback writes to a local list by reference, so it has to be removed from the bus before
  // this test returns.
  EventListener listener = EventListener::FromCallable(
      [&](const EventParam& p) { announced.push_back(p.Get<SceneObject*>(0)); });
  EventManager::StartListening(Event::OnUnitSpawned, listener);
  SceneObject& first = SpawnBomb({}, Bomb(1.0), 1.5f);
  SimplePool::Despawn(first);
  SceneObject& reused = SpawnBomb({}, Bomb(1.0), 1.5f);
  EventManager::StopListening(Event::OnUnitSpawned, listener);
  EXPECT_EQ(&reused, &first);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], &first);
}

// At a reset the Redoubt puts away every unit it heard of (the bomber and its bombs) and the
// bomber's bay its live bombs: each bomb is back in the pool once.
TEST_F(BomberTest, AtAResetEveryBombIsBackInThePoolOnceAndLaterSpawnsAreDifferentBombs) {
  Float("bomberAttackSpeed").RuntimeValue = 2.0f;
  SceneObject& bomber = SpawnBomber();
  auto* bay = bomber.GetComponent<BombingController>();
  // The first bomb falls by frame 604 and the others 33 and 66 frames later, by 670 at the latest.
  // A fourth would need 99 frames more than the first, and none of the three has reached the end
  // of its 240 frames of life.
  Frames(606 + 66, bay);
  ASSERT_EQ(bay->projectiles.size(), 3u);
  std::vector<SceneObject*> live;
  // Taken before the reset, which empties the bay's list.
  for (const ObjectHandle& handle : bay->projectiles) live.push_back(handle.Get());
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_FALSE(bomber.ActiveSelf());
  EXPECT_TRUE(bay->projectiles.empty());
  const Pool* pool = SimplePool::Find(*bombTemplate);
  ASSERT_NE(pool, nullptr);
  // Two owners put the same bombs away, so a pool that accepted an object twice would count more
  // than three here.
  EXPECT_EQ(pool->InactiveCount(), 3u);
  // A second reset finds them all back already.
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(pool->InactiveCount(), 3u);
  std::vector<SceneObject*> spawned;
  // One more than the pool holds: three bombs are reused and the fourth is new. An object stored
  // twice would be handed out twice.
  for (int i = 0; i < 4; ++i) spawned.push_back(&SpawnBomb({}, Bomb(1.0), 1.5f));
  std::sort(spawned.begin(), spawned.end());
  // Sorting puts equal pointers side by side, and std::unique returns the end only when there are
  // none, so the list is still complete for the search below.
  EXPECT_EQ(std::unique(spawned.begin(), spawned.end()), spawned.end());
  for (SceneObject* bomb : live) EXPECT_NE(std::find(spawned.begin(), spawned.end(), bomb), spawned.end());
}

}  // namespace
}  // namespace redoubt
