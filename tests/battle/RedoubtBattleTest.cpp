/*
 * Plays a short battle through the real turret, projectile and health components, with scripted
 * movement for the walkers. Shared variables tune the turret, each spawned walker is announced on
 * the event bus, and scene frames then drive movement, shooting and damage. The weak wave shows
 * that kills leave health untouched; the tough wave follows the path from contact to destruction
 * and reset. The second wave counts on the first being gone and health still standing at 100.
 */
#include <gtest/gtest.h>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerHealthBehavior.h"
#include "battle/combat/BulletData.h"
#include "battle/weapons/ProjectileController.h"
#include "battle/weapons/RotatingTurretController.h"
#include "core/SimplePool.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

// Walks straight at the Redoubt, hits it once on arrival, and reports its own death.
class WalkingStandIn : public Component {
 public:
  explicit WalkingStandIn(SceneObject* redoubt) : redoubt(redoubt) {}

 protected:
  // The death check comes first, so a killed walker leaves before it can move or hit in that
  // frame.
  void Update(float deltaTime) override {
    auto* attacker = Object().GetComponent<AttackerController>();
    if (attacker->IsDead()) {
      Object().SetActive(false);
      return;
    }
    const Vector2 to = redoubt->Position().XY() - Object().Position().XY();
    // Contact counts at 0.9, inside the 1.1 at which circles of radius 0.8 and 0.3 first touch.
    // Returning here also keeps the division by the length below away from zero.
    if (to.Length() < 0.9f) {
      redoubt->GetComponent<RedoubtController>()->TakeDamage(&Object(), testing::Hit(40.0), {});
      // Arrival raises the despawn event and not the killed one, so it adds nothing to the kill
      // count.
      EventManager::TriggerEvent(Event::OnAttackerDespawned, EventParam(EventValue{&Object()}));
      Object().SetActive(false);
      return;
    }
    const Vector2 step = to * (1.5f * deltaTime / to.Length());
    Object().SetPosition(Object().Position() + Vector3{step.x, step.y, 0.0f});
  }

 private:
  SceneObject* redoubt;
};

TEST(RedoubtBattle, TheTurretKillsWalkersUntilTheToughOnesBringTheRedoubtDownAndTheRunResets) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  // The shot data and the Redoubt both use the Friendly layer, so this pair is switched off to
  // keep shots from colliding with the Redoubt they start from.
  scene.Physics().SetLayerCollision(PhysicsLayers::Friendly, PhysicsLayers::Friendly, false);
  scene.Physics().SetLayerCollision(PhysicsLayers::Enemy, PhysicsLayers::Enemy, false);
  testing::RedoubtValues values;
  testing::RedoubtRig redoubt(scene, values);
  redoubt.object->SetLayer(PhysicsLayers::Friendly);
  redoubt.object->AddComponent<CircleArea>(0.8f);

  BulletData look{"turretBullet"};
  look.layer = PhysicsLayers::Friendly;
  SceneObject& shotTemplate = scene.CreateTemplate("Projectile", [&look](SceneObject& object) {
    object.SetTag("Projectile");
    object.AddComponent<CircleArea>(0.1f);
    object.AddComponent<ProjectileVisualsBehavior>();
    ProjectileController::Definition d;
    d.bulletData = &look;
    object.AddComponent<ProjectileController>(d);
  });
  IntVariable damage{"turretDamage"};
  FloatVariable attackSpeed{"s"}, attackRange{"r"}, targetingRange{"t"}, projectileSpeed{"p"}, rotationSpeed{"rot"};
  testing::Start(damage, 10);
  testing::Start(attackSpeed, 2.0f);
  testing::Start(attackRange, 4.0f);
  testing::Start(targetingRange, 1.0f);
  testing::Start(projectileSpeed, 10.0f);
  testing::Start(rotationSpeed, 360.0f);
  TurretController::Definition tuning;
  tuning.bulletTemplate = &shotTemplate;
  tuning.damage = &damage;
  tuning.attackSpeed = &attackSpeed;
  tuning.attackRange = &attackRange;
  tuning.targetingRange = &targetingRange;
  tuning.projectileSpeed = &projectileSpeed;
  SceneObject& turretObject = scene.CreateObject("Single Barrel Turret", redoubt.object);
  auto& turret = turretObject.AddComponent<SingleBarrelTurretController>(
      SingleBarrelTurretController::Definition{{tuning, &rotationSpeed}, nullptr, nullptr});
  redoubt.controller->singleBarrelTurretController = &turret;

  int kills = 0;
  EventListener onKilled = EventListener::FromCallable([&kills](const EventParam&) { ++kills; });
  EventManager::StartListening(Event::OnAttackerKilled, onKilled);
  testing::Recorder resets(Event::OnResetGame);

  const auto spawn = [&](Vector3 at, int health) {
    SceneObject& object = scene.CreateObject("Attacker");
    object.SetTag("Attacker");
    object.SetLayer(PhysicsLayers::Enemy);
    object.SetPosition(at);
    object.AddComponent<CircleArea>(0.3f);
    object.AddComponent<AttackerHealthBehavior>();
    object.AddComponent<AttackerController>().Initialize(nullptr, health, 1, 1.0f, redoubt.object);
    object.AddComponent<WalkingStandIn>(redoubt.object);
    // Announced last, when the walker already has its position, health and target.
    EventManager::TriggerEvent(Event::OnAttackerSpawned, EventParam(EventValue{&object}));
  };
  // Weak walkers from three sides: the turret gets them all.
  spawn({8.0f, 0.0f, 0.0f}, 20);
  spawn({0.0f, -9.0f, 0.0f}, 20);
  spawn({-10.0f, 2.0f, 0.0f}, 20);
  // The farthest walker starts about 10.2 units out and would arrive after (10.2 - 0.9) / 1.5 =
  // 6.2 seconds, so ten seconds is long enough for a missed one to cost health.
  testing::RunSeconds(scene, 10.0);
  EXPECT_EQ(kills, 3);
  EXPECT_EQ(values.health.RuntimeValue, 100);

  // Three tough ones at once: they reach the Redoubt and bring it down.
  for (float y : {-0.5f, 0.0f, 0.5f}) spawn({6.0f, y, 0.0f}, 100000);
  // Arrival takes about (6 - 0.9) / 1.5 = 3.4 seconds. Hits of 40 take health from 100 to 60, 20
  // and -20, and the time left covers the one-second Destruct clip and the reset.
  testing::RunSeconds(scene, 6.0);
  EXPECT_EQ(resets.Count(), 1u);
  EXPECT_FALSE(redoubt.controller->IsDestroyed());
  EXPECT_EQ(values.health.RuntimeValue, 100);
  // These walkers despawned without being killed, so an empty list shows that the turret drops
  // targets on that path too.
  EXPECT_TRUE(turret.targets.empty());
  EventManager::StopListening(Event::OnAttackerKilled, onKilled);
}

}  // namespace
}  // namespace redoubt
