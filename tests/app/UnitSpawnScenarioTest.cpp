// The support units on the game's own scene and shipped content: a bought unit appears at the
// spawn point below the Redoubt, owned units come back after a load and after a fall (those the
// fall leaves owned), the ground units get avoidance priorities 1, 2, … in order, and a shop
// item whose template is no unit is never placed.
//
// The shipped tank and harvester are drawn by their own recipes; here the shop's tank and
// harvester items are pointed at templates of the test's own, a unit of each kind on a
// navigation agent, so that the rules are seen whatever the real ones carry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameModules.h"
#include "app/GameScene.h"
#include "battle/combat/Damage.h"
#include "battle/redoubt/RedoubtController.h"
#include "battle/weapons/units/DroneController.h"
#include "battle/weapons/units/DroneMovementController.h"
#include "battle/weapons/units/HarvesterController.h"
#include "battle/weapons/units/TankController.h"
#include "battle/weapons/units/UnitController.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/TemplateLibrary.h"
#include "core/module/GameModule.h"
#include "core/module/ModuleBuild.h"
#include "platform/Animator.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/NavAgent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "progression/shop/PurchaseData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vector2 kSpawnPoint{0.0f, -1.2f};

// Ground units of the test's own and an item that is no unit at all. (The scene registers the
// templates of the game's own modules only, so these come with the first stage.)
class TestUnitsModule final : public GameModule {
 public:
  std::string_view Name() const override { return "test units"; }
  void Build(SceneStage stage, ModuleBuild& build) const override {
    if (stage != SceneStage::Collaborators) return;
    build.templates.Register("Test Tank", [](SceneObject& object) {
      object.AddComponent<NavAgent>();
      object.AddComponent<TankController>();
    });
    build.templates.Register("Test Harvester", [](SceneObject& object) {
      object.AddComponent<NavAgent>();
      object.AddComponent<HarvesterController>();
    });
    build.templates.Register("Crate", [](SceneObject& object) { object.SetTag("Crate"); });
  }
};

std::vector<const GameModule*> ModulesWithTestUnits() {
  static const TestUnitsModule testUnits;
  std::vector<const GameModule*> modules = GameModules();
  modules.push_back(&testUnits);
  return modules;
}

// One run of the game on freshly read content, as one process would have it, with the shop's
// ground units pointed at the test's templates; the first frame starts or loads the game.
struct GameRun {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  GameRun(const Clock& clock, Storage& storage, const char* tankTemplate = "Test Tank") {
    Random::Shared().Seed(7);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    Get<PurchaseData>("tankPurchase").purchaseTemplate = tankTemplate;
    Get<PurchaseData>("harvesterPurchase").purchaseTemplate = "Test Harvester";
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage}, ModulesWithTestUnits());
    EXPECT_TRUE(built.Ok()) << built.Message();
    EventManager::StartListening(Event::OnUnitSpawned, onUnitSpawned);
    scene.RunFrame(kFrame);
  }
  ~GameRun() { EventManager::StopListening(Event::OnUnitSpawned, onUnitSpawned); }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  void RunSeconds(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) scene.RunFrame(kFrame);
  }
  // The units on the field that carry a T, in the order they first came.
  template <class T>
  std::vector<SceneObject*> Active() const {
    std::vector<SceneObject*> found;
    for (const ObjectHandle& handle : spawned) {
      SceneObject* unit = handle.Get();
      if (unit && unit->ActiveInHierarchy() && unit->GetComponent<T>()) found.push_back(unit);
    }
    return found;
  }
  std::vector<int> Priorities() const {
    std::vector<int> priorities;
    for (SceneObject* unit : Active<UnitController>()) {
      if (const auto* agent = unit->GetComponent<NavAgent>()) priorities.push_back(agent->AvoidancePriority());
    }
    return priorities;
  }
  void Fall() {
    Damage fatal;
    fatal.damage = 1.0e9;
    ASSERT_TRUE(scene.FindByName("Redoubt")->GetComponent<RedoubtController>()->TakeDamage(nullptr, fatal, {0, 0}));
    RunSeconds(2.5);
    ASSERT_NE(scene.FindByName("Prestige Panel"), nullptr) << "the Redoubt has fallen";
  }

  GameContent content;
  GameScene game;
  Scene scene;
  // Every unit that announced itself; a pooled unit that comes back is listed once.
  std::vector<ObjectHandle> spawned;
  EventListener onUnitSpawned = EventListener::FromCallable([this](const EventParam& param) {
    const auto* unit = param.TryGet<SceneObject*>(0);
    if (!unit || !*unit) return;
    for (const ObjectHandle& known : spawned) {
      if (known == (*unit)->Handle()) return;
    }
    spawned.push_back((*unit)->Handle());
  });
};

float Radius(const SceneObject* unit) { return unit->Position().XY().Length(); }

bool OnAWaypoint(const SceneObject* drone, float within) {
  for (int k = 0; k < 10; ++k) {
    if (Distance(drone->Position().XY(), DroneMovementController::Waypoint(k).XY()) <= within) return true;
  }
  return false;
}

class UnitSpawnScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

TEST_F(UnitSpawnScenario, ALoadedGameRecreatesTheOwnedUnitsPlacedByKindWithPrioritiesInListOrder) {
  {
    GameRun first(clock, storage);
    first.Get<PurchaseData>("dronePurchase").SetLevel(3);
    first.Get<PurchaseData>("tankPurchase").SetLevel(2);
    first.Get<PurchaseData>("harvesterPurchase").SetLevel(1);
    first.scene.NotifyApplicationQuit();
  }
  clock.Advance(Duration(60.0));

  GameRun second(clock, storage);
  const std::vector<SceneObject*> drones = second.Active<DroneController>();
  const std::vector<SceneObject*> tanks = second.Active<TankController>();
  const std::vector<SceneObject*> harvesters = second.Active<HarvesterController>();
  ASSERT_EQ(drones.size(), 3u);
  ASSERT_EQ(tanks.size(), 2u);
  ASSERT_EQ(harvesters.size(), 1u);
  EXPECT_EQ(second.Active<UnitController>().size(), 6u) << "no bomber: none was owned";
  // One frame of flight from its waypoint: at most one steering step (0.0015) away.
  for (const SceneObject* drone : drones) {
    EXPECT_TRUE(OnAWaypoint(drone, 0.01f)) << drone->Position().x << ", " << drone->Position().y;
    EXPECT_NEAR(Radius(drone), 3.0f, 0.01f);
  }
  for (const SceneObject* unit : {tanks[0], tanks[1], harvesters[0]}) {
    EXPECT_GE(Radius(unit), 1.5f - 1e-4f);
    EXPECT_LE(Radius(unit), 3.0f + 1e-4f);
  }
  // Tanks before the harvester, as the shop lists them; the drones have no agent.
  EXPECT_EQ(tanks[0]->GetComponent<NavAgent>()->AvoidancePriority(), 1);
  EXPECT_EQ(tanks[1]->GetComponent<NavAgent>()->AvoidancePriority(), 2);
  EXPECT_EQ(harvesters[0]->GetComponent<NavAgent>()->AvoidancePriority(), 3);
}

// An owned item whose template carries no unit controller announces nothing, so nothing would
// ever take it off the field again: it is neither placed on load, nor on purchase, nor after a fall.
TEST_F(UnitSpawnScenario, AnItemWhoseTemplateIsNoUnitIsNeverPlaced) {
  {
    GameRun first(clock, storage, "Crate");
    first.Get<PurchaseData>("tankPurchase").SetLevel(2);
    first.scene.NotifyApplicationQuit();
  }
  GameRun second(clock, storage, "Crate");
  ASSERT_EQ(second.Get<IntVariable>("tanksPurchased").RuntimeValue, 2);
  EXPECT_THAT(second.scene.FindAllWithTag("Crate"), ::testing::IsEmpty()) << "placed on load";
  second.Get<PurchaseData>("tankPurchase").AddLevel(1);
  EXPECT_THAT(second.scene.FindAllWithTag("Crate"), ::testing::IsEmpty()) << "placed on purchase";
  second.Fall();
  EXPECT_THAT(second.scene.FindAllWithTag("Crate"), ::testing::IsEmpty()) << "placed after the fall";
}

TEST_F(UnitSpawnScenario, FiveBoughtAtOnceAreFiveAtTheSpawnPointAndANewRunHandsOutPriority1Again) {
  GameRun game(clock, storage);
  PurchaseData& drones = game.Get<PurchaseData>("dronePurchase");
  PurchaseData& tanks = game.Get<PurchaseData>("tankPurchase");
  // The drones are priced in money: the fall takes them, and their count, away.
  drones.purchaseTemplate = "Test Tank";
  drones.AddLevel(5);
  const std::vector<SceneObject*> bought = game.Active<UnitController>();
  ASSERT_EQ(bought.size(), 5u) << "one unit per item bought";
  for (const SceneObject* unit : bought) {
    EXPECT_EQ(unit->Position().XY(), kSpawnPoint);
    EXPECT_EQ(unit->Rotation(), 0.0f);
  }
  EXPECT_EQ(game.Priorities(), (std::vector<int>{1, 2, 3, 4, 5}));

  game.Fall();
  EXPECT_EQ(drones.NumberPurchased()->RuntimeValue, 0);
  EXPECT_THAT(game.Active<UnitController>(), ::testing::IsEmpty());
  tanks.AddLevel(1);
  EXPECT_EQ(game.Priorities(), (std::vector<int>{1}));
}

// Units bought with stars stay owned through a fall; they are back on the field at once, as
// many as owned, after every fall, while those bought with money are gone with their counts.
TEST_F(UnitSpawnScenario, APrestigeKeepsTheStarBoughtUnitsOnTheFieldExactlyAsManyAsOwned) {
  GameRun game(clock, storage);
  game.Get<PurchaseData>("dronePurchase").AddLevel(2);   // money
  game.Get<PurchaseData>("tankPurchase").AddLevel(2);    // stars
  game.Get<PurchaseData>("harvesterPurchase").AddLevel(1);  // stars
  ASSERT_EQ(game.Active<UnitController>().size(), 5u);

  for (int fall = 1; fall <= 2; ++fall) {
    SCOPED_TRACE("fall " + std::to_string(fall));
    game.Fall();
    EXPECT_THAT(game.Active<DroneController>(), ::testing::IsEmpty());
    EXPECT_EQ(game.Get<IntVariable>("dronesPurchased").RuntimeValue, 0);
    const std::vector<SceneObject*> tanks = game.Active<TankController>();
    EXPECT_EQ(tanks.size(), 2u);
    EXPECT_EQ(game.Active<HarvesterController>().size(), 1u);
    // The pool hands the tanks back last in first out; the tanks come before the harvester.
    EXPECT_THAT(game.Priorities(), ::testing::UnorderedElementsAre(1, 2, 3)) << "a new run hands them out from 1";
    EXPECT_EQ(game.Active<HarvesterController>().at(0)->GetComponent<NavAgent>()->AvoidancePriority(), 3);
    for (const SceneObject* tank : tanks) EXPECT_LE(Radius(tank), 3.0f + 0.1f);

    SceneObject* collect = game.scene.FindByName("Collect Button");
    ASSERT_NE(collect, nullptr);
    ASSERT_TRUE(collect->GetComponent<Button>()->Press());
    game.RunSeconds(2.0);
    EXPECT_EQ(game.Active<TankController>().size(), 2u) << "still there in the next run";
  }
}

// The drone flies along the field's axes: turned with the spawn point it still flies its patrol
// and stays over the field; its body turns to face its way and its shadow falls 0.2 away from
// the sun.
class RotatedSpawnPoint : public UnitSpawnScenario, public ::testing::WithParamInterface<float> {};

TEST_P(RotatedSpawnPoint, ADroneBoughtThereFliesItsPatrolAndFacesItsWay) {
  GameRun game(clock, storage);
  game.scene.FindByName("Unit Spawn Point")->SetRotation(GetParam());
  game.Get<PurchaseData>("dronePurchase").AddLevel(1);
  const std::vector<SceneObject*> drones = game.Active<DroneController>();
  ASSERT_EQ(drones.size(), 1u);
  SceneObject& drone = *drones[0];
  EXPECT_EQ(drone.Rotation(), GetParam()) << "spawned with the spawn point's rotation";
  const auto* flight = drone.GetComponent<DroneMovementController>();
  std::vector<int> destinations;
  float farthest = 0.0f;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    game.scene.RunFrame(kFrame);
    farthest = std::fmax(farthest, Radius(&drone));
    const int next = flight->destinationIndex;
    if (destinations.empty() || destinations.back() != next) destinations.push_back(next);
  }
  EXPECT_LT(farthest, 4.0f) << "the drone flew off the field";
  ASSERT_GE(destinations.size(), 11u) << "a whole patrol in a minute";
  for (std::size_t i = 1; i < destinations.size(); ++i) EXPECT_EQ(destinations[i], (destinations[i - 1] + 1) % 10);

  const SceneObject* body = drone.FindChild("Body");
  const SceneObject* shadow = drone.FindChild("Shadow");
  const SceneObject* sun = game.scene.FindByName("Sun");
  ASSERT_TRUE(body && shadow && sun);
  const Vector2 velocity = flight->desiredVelocity.XY();
  const float heading = std::atan2(velocity.y, velocity.x) * 57.29578f;
  EXPECT_NEAR(std::remainder(body->Rotation() - heading, 360.0f), 0.0f, 0.01f);
  const Vector2 away = drone.Position().XY() - sun->Position().XY();
  const Vector2 offset = shadow->Position().XY() - drone.Position().XY();
  EXPECT_NEAR(offset.Length(), 0.2f, 1e-4f);
  EXPECT_NEAR(offset.x * away.y - offset.y * away.x, 0.0f, 1e-4f) << "on the line from the sun";
  EXPECT_GT(offset.x * away.x + offset.y * away.y, 0.0f) << "on the side away from the sun";
}

INSTANTIATE_TEST_SUITE_P(Rotations, RotatedSpawnPoint, ::testing::Values(0.0f, 90.0f, 180.0f, 270.0f));

// A pause holds the drone's look (body, shadow, rotors) but not its flight; the shadow, a part
// of the drone, goes along at the offset it had.
TEST_F(UnitSpawnScenario, ADroneKeepsFlyingWhilePausedWithItsLookHeld) {
  GameRun game(clock, storage);
  game.Get<PurchaseData>("dronePurchase").AddLevel(1);
  SceneObject& drone = *game.Active<DroneController>().at(0);
  game.RunSeconds(1.0);
  const SceneObject& body = *drone.FindChild("Body");
  const SceneObject& shadow = *drone.FindChild("Shadow");
  const Animator& rotor = *body.FindChild("Rotor 1")->GetComponent<Animator>();
  EXPECT_EQ(rotor.Speed(), 1.0f);

  EventManager::TriggerEvent(Event::OnGamePaused);
  const Vector3 position = drone.Position();
  const float facing = body.Rotation();
  const Vector3 shadowAt = shadow.LocalPosition();
  game.RunSeconds(1.0);
  EXPECT_GT(Distance(drone.Position().XY(), position.XY()), 0.5f) << "the flight goes on";
  EXPECT_EQ(body.Rotation(), facing);
  EXPECT_EQ(shadow.LocalPosition(), shadowAt);
  EXPECT_EQ(rotor.Speed(), 0.0f);

  EventManager::TriggerEvent(Event::OnGameResumed);
  game.RunSeconds(0.5);
  EXPECT_NE(body.Rotation(), facing);
  EXPECT_EQ(rotor.Speed(), 1.0f);
}

}  // namespace
}  // namespace redoubt
