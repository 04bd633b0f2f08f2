// The tank on the game's own scene and shipped content: it roams the ring round the Redoubt,
// chases attackers once the smart AI is researched, gives up on places it cannot reach, stops
// and drives on with the game's pause, and its gun fires at its attack speed with the damage
// its upgrade gives it. Frames are the headless runner's 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/combat/Damage.h"
#include "battle/weapons/ProjectileController.h"
#include "battle/weapons/units/TankController.h"
#include "battle/weapons/units/TankMovementBehavior.h"
#include "battle/weapons/units/UnitGunController.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Log.h"
#include "platform/NavAgent.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/research/ResearchData.h"
#include "progression/upgrades/UpgradeData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

class TankScenario : public ::testing::Test {
 protected:
  testing::EngineStateReset engineState;

  void SetUp() override {
    Random::Shared().Seed(3);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    ASSERT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    ASSERT_TRUE(built.Ok()) << built.Message();
    RunFrames(1);  // the session starts its new game
  }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  long long Frame() const { return scene.GetTime().frameCount; }

  // Installs the smart AI as the research does: its one level, seen by the switch next frame.
  void InstallSmartAi() {
    Get<ResearchData>("tankSmartAiResearch").Level = 1;
    RunFrames(1);
    ASSERT_TRUE(Get<BoolVariable>("tankSmartAiInstalled").RuntimeValue);
  }

  SceneObject& SpawnTank(Vector2 at) {
    SceneObject& tankTemplate = const_cast<SceneObject&>(*game.Templates()->Find("Tank"));
    SceneObject* tank = SimplePool::Spawn(tankTemplate, {at.x, at.y, 0.0f}, 0.0f);
    EXPECT_NE(tank, nullptr);
    tank->SetPosition({at.x, at.y, 0.0f});
    movement = tank->GetComponent<TankMovementBehavior>();
    agent = tank->GetComponent<NavAgent>();
    gun = tank->GetComponentInChildren<UnitGunController>();
    EXPECT_NE(movement, nullptr);
    EXPECT_NE(agent, nullptr);
    EXPECT_NE(gun, nullptr);
    return *tank;
  }

  // A Scuttler standing where the test puts it (no speed of its own) and hard to kill.
  AttackerController& Place(Vector2 at, int health = 1'000'000) {
    AttackerData& kind = Get<AttackerData>("scuttler");
    SceneObject& attackerTemplate = const_cast<SceneObject&>(*game.Templates()->Find("Attacker"));
    SceneObject* object = SimplePool::Spawn(attackerTemplate, {at.x, at.y, 0.0f}, 0.0f);
    object->SetName(kind.AttackerName());
    auto* controller = object->GetComponent<AttackerController>();
    controller->Initialize(&kind, health, kind.Damage(), 0.0f, scene.FindByName("Redoubt"));
    EventManager::TriggerEvent(Event::OnAttackerSpawned, EventParam(EventValue{object}));
    return *controller;
  }

  void Kill(AttackerController& attacker) {
    Damage blow;
    blow.damage = 1e12;
    attacker.TakeDamage(nullptr, blow, {});
    ASSERT_TRUE(attacker.IsDead());
  }

  float Reach() { return 1.5f * Get<FloatVariable>("tankTargetingRange").RuntimeValue; }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  TankMovementBehavior* movement = nullptr;
  NavAgent* agent = nullptr;
  UnitGunController* gun = nullptr;
};

// ---- roaming and the chase ---------------------------------------------------------------------

TEST_F(TankScenario, WithoutTheSmartAiItOnlyRoamsBetweenPointsOnTheRingAndIgnoresAttackersInReach) {
  SceneObject& tank = SpawnTank({2.0f, 0.0f});
  SceneObject* body = tank.GetComponent<TankController>()->baseObject;
  ASSERT_NE(body, nullptr);
  Place({2.0f, 1.2f});  // well within reach
  std::vector<Vector3> destinations{movement->destination};
  for (int i = 0; i < 60 * 40; ++i) {
    // The crowd steps after the units' updates: the body turns to the velocity the last step left.
    const Vector2 velocity = agent->Velocity();
    RunFrames(1);
    EXPECT_FALSE(movement->target.Get()) << "frame " << Frame();
    if (Distance(movement->destination, destinations.back()) > 0.0f) destinations.push_back(movement->destination);
    if (velocity.Length() > 0.05f) {
      const float heading = std::atan2(velocity.y, velocity.x) * 57.29578f;
      EXPECT_NEAR(std::remainder(body->Rotation() - heading, 360.0f), 0.0f, 0.05f) << "faces its way, frame " << Frame();
    }
  }
  EXPECT_GE(destinations.size(), 4u) << "forty seconds is several legs of its roaming";
  for (const Vector3& point : destinations) {
    const float radius = point.Length();
    EXPECT_GE(radius, 1.8f - 1e-4f);
    EXPECT_LE(radius, 2.8f + 1e-4f);
  }
}

struct ReachCase {
  float beyondReach;  // how much further than 1.5 times the targeting range the attacker stands
  bool chased;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.beyondReach << " beyond reach"; }

class TankReach : public TankScenario, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TankReach, WithTheSmartAiAnAttackerUpToOneAndAHalfTargetingRangesAwayIsChased) {
  const ReachCase c = GetParam();
  InstallSmartAi();
  SceneObject& tank = SpawnTank({0.0f, 2.0f});
  const Vector2 at{Reach() + c.beyondReach, 2.0f};
  AttackerController& attacker = Place(at);
  ASSERT_EQ(Distance(attacker.Object().Position(), tank.Position()), Reach() + c.beyondReach);
  movement->SetDestination();
  if (c.chased) {
    EXPECT_EQ(movement->target.Get(), &attacker.Object());
    EXPECT_EQ(movement->destination.XY(), at);
    EXPECT_EQ(agent->Destination(), at);
  } else {
    EXPECT_EQ(movement->target.Get(), nullptr);
    EXPECT_NEAR(movement->destination.Length(), 2.3f, 0.5f + 1e-4f) << "a point on the ring";
  }
}

INSTANTIATE_TEST_SUITE_P(Reach, TankReach,
                         ::testing::Values(ReachCase{0.0f, true}, ReachCase{-1.0f, true}, ReachCase{0.01f, false}),
                         [](const auto& info) {
                           const float beyond = info.param.beyondReach;
                           return std::string(beyond == 0.0f ? "ExactlyAtReach" : beyond < 0.0f ? "WellWithin" : "JustBeyond");
                         });

// The attacker is moved by the test between frames; the chase follows it only at every 60th frame.
TEST_F(TankScenario, TheChaseIsReAimedEverySixtyFrames) {
  InstallSmartAi();
  SpawnTank({0.0f, 2.0f});
  AttackerController& attacker = Place({2.5f, 2.0f});
  movement->SetDestination();
  ASSERT_EQ(movement->target.Get(), &attacker.Object());
  Vector2 aimedAt = movement->destination.XY();
  int reAims = 0;
  for (int i = 0; i < 150; ++i) {
    const Vector2 now{2.5f, 2.0f - 0.004f * static_cast<float>(i + 1)};
    attacker.Object().SetPosition({now.x, now.y, 0.0f});
    RunFrames(1);
    ASSERT_EQ(movement->target.Get(), &attacker.Object()) << "frame " << Frame();
    if (Frame() % 60 == 0) {
      EXPECT_EQ(movement->destination.XY(), now) << "re-aimed at frame " << Frame();
      aimedAt = now;
      ++reAims;
    } else {
      EXPECT_EQ(movement->destination.XY(), aimedAt) << "held between re-aims, frame " << Frame();
    }
  }
  EXPECT_EQ(reAims, 2) << "frames 3 to 152 hold two multiples of 60";
}

TEST_F(TankScenario, WhenTheChasedAttackerIsKilledTheTankAtOnceChasesAnotherNotTheDyingOne) {
  InstallSmartAi();
  SpawnTank({0.0f, 2.0f});
  AttackerController& near = Place({1.0f, 2.0f});
  AttackerController& far = Place({-2.0f, 2.0f});
  movement->SetDestination();
  ASSERT_EQ(movement->target.Get(), &near.Object());
  Kill(near);
  ASSERT_TRUE(near.Object().ActiveInHierarchy()) << "a killed attacker plays its die clip on the field";
  EXPECT_EQ(movement->target.Get(), &far.Object());
  EXPECT_EQ(movement->destination.XY(), far.Object().Position().XY());
  EXPECT_EQ(agent->Destination(), far.Object().Position().XY());
}

// A tank that comes onto the field while an attacker plays its death never heard the kill.
TEST_F(TankScenario, ATankArrivingDuringAnAttackersDeathDoesNotChaseIt) {
  InstallSmartAi();
  AttackerController& dying = Place({1.0f, 2.0f});
  Kill(dying);
  SpawnTank({0.0f, 2.0f});
  movement->SetDestination();
  EXPECT_EQ(movement->target.Get(), nullptr);
  EXPECT_NEAR(movement->destination.Length(), 2.3f, 0.5f + 1e-4f) << "roams the ring instead";
}

// The Redoubt clears the units away at a reset; the tank the pool hands back next knows nothing
// of the run before.
TEST_F(TankScenario, ATankBackFromThePoolAfterAResetStartsClean) {
  InstallSmartAi();
  SceneObject& tank = SpawnTank({0.0f, 2.0f});
  AttackerController& attacker = Place({1.0f, 2.0f});
  movement->SetDestination();
  ASSERT_EQ(movement->target.Get(), &attacker.Object());
  // The fall pauses the game before the reset; the stop must not outlast the tank's despawn.
  EventManager::TriggerEvent(Event::OnGamePaused);
  EventManager::TriggerEvent(Event::OnResetGame);
  ASSERT_FALSE(tank.ActiveSelf()) << "despawned with the run";
  ASSERT_FALSE(attacker.Object().ActiveSelf());

  SceneObject& again = SpawnTank({-2.0f, 0.0f});
  ASSERT_EQ(&again, &tank);
  EXPECT_TRUE(movement->targets.empty());
  EXPECT_EQ(movement->target.Get(), nullptr);
  EXPECT_FALSE(agent->IsStopped());
  EXPECT_NEAR(movement->destination.Length(), 2.3f, 0.5f + 1e-4f) << "roams the ring";
  EXPECT_EQ(agent->Destination(), movement->destination.XY());
}

// ---- unreachable destinations ------------------------------------------------------------------

TEST_F(TankScenario, TenUnreachableDestinationsInARowAreRetriedThenItGivesUpAndLaterTriesGiveUpAtOnce) {
  SceneObject& tank = SpawnTank({2.0f, 0.0f});
  const Vector3 reachable = movement->destination;
  ASSERT_EQ(agent->Destination(), reachable.XY());
  // Every roaming point now lies beyond the edge of the ground.
  movement->minMovementRadius = 8.0f;
  movement->maxMovementRadius = 9.0f;
  LogCapture log;
  movement->SetDestination();
  const std::string warning = " was not reachable for " + tank.Name();
  EXPECT_EQ(log.Count(warning), 10);
  ASSERT_EQ(log.Lines().size(), 11u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[i].text.rfind("Destination (", 0), 0u) << log.Lines()[i].text;
  }
  EXPECT_EQ(log.Lines()[10].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[10].text.find("was not reachable for " + tank.Name() + " 10 times!"), std::string::npos);
  EXPECT_EQ(movement->destinationAttempts, 10);
  EXPECT_EQ(agent->Destination(), reachable.XY()) << "the agent keeps its way";
  EXPECT_EQ(movement->destination, reachable) << "and so does the destination a resume sends it to";

  // A later try gives up at its first unreachable point, without retries and with no new report.
  log.Clear();
  movement->SetDestination();
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(movement->destinationAttempts, 10);

  // A reachable point again: the count starts afresh.
  movement->minMovementRadius = 1.8f;
  movement->maxMovementRadius = 2.8f;
  movement->SetDestination();
  EXPECT_EQ(movement->destinationAttempts, 0);
  EXPECT_EQ(agent->Destination(), movement->destination.XY());
  movement->minMovementRadius = 8.0f;
  movement->maxMovementRadius = 9.0f;
  log.Clear();
  movement->SetDestination();
  EXPECT_EQ(log.Count(warning), 10);
  EXPECT_EQ(log.Count("10 times!"), 1);
}

TEST_F(TankScenario, AfterAGiveUpAPauseAndResumeSendTheTankOnToItsLastReachableDestination) {
  SpawnTank({2.0f, 0.0f});
  const Vector3 reachable = movement->destination;
  movement->minMovementRadius = 8.0f;
  movement->maxMovementRadius = 9.0f;
  {
    LogCapture quiet;
    movement->SetDestination();
  }
  EventManager::TriggerEvent(Event::OnGamePaused);
  EventManager::TriggerEvent(Event::OnGameResumed);
  EXPECT_EQ(agent->Destination(), reachable.XY());
  EXPECT_FALSE(agent->IsStopped());
}

// ---- pause ---------------------------------------------------------------------------------------

TEST_F(TankScenario, PausingStopsTheTankWhereItIsAndResumingSendsItOnToTheSameDestination) {
  SceneObject& tank = SpawnTank({2.0f, 0.0f});
  RunFrames(30);  // on its way
  const Vector3 destination = movement->destination;
  ASSERT_GT(agent->Velocity().Length(), 0.1f);
  const Vector3 pausedAt = tank.Position();
  EventManager::TriggerEvent(Event::OnGamePaused);
  RunFrames(60);
  const Vector3 stoppedAt = tank.Position();
  // It brakes at its acceleration: no further than v^2 / (2a) past where the pause found it.
  const float speed = Get<FloatVariable>("tankMovementSpeed").RuntimeValue;
  EXPECT_LE(Distance(stoppedAt, pausedAt), speed * speed / (2.0f * agent->Acceleration()) + 0.01f);
  RunFrames(600);
  EXPECT_EQ(tank.Position(), stoppedAt) << "ten paused seconds later it has not moved";
  EXPECT_EQ(movement->destination, destination);

  EventManager::TriggerEvent(Event::OnGameResumed);
  EXPECT_EQ(agent->Destination(), destination.XY());
  const float before = Distance(tank.Position(), destination);
  RunFrames(30);
  EXPECT_LT(Distance(tank.Position(), destination), before - 0.2f) << "drives on towards it";
}

// ---- the gun ---------------------------------------------------------------------------------------

// Far from the Redoubt's own turret, with the tank held still (no speed), so every shot is the tank's.
TEST_F(TankScenario, TheGunFiresAtAnAttackerInRangeAtItsAttackSpeedWithTheDamageItsUpgradeGives) {
  Get<FloatVariable>("tankMovementSpeed").RuntimeValue = 0.0f;
  SpawnTank({5.5f, 5.5f});
  AttackerController& attacker = Place({5.5f, 4.3f});
  const int damage = Get<IntVariable>("tankGunDamage").RuntimeValue;
  UpgradeData& upgrade = Get<UpgradeData>("tankGunDamageUpgrade");
  const float attackSpeed = Get<FloatVariable>("unitGunAttackSpeed").RuntimeValue;

  std::vector<long long> shotFrames;
  std::vector<double> shotDamage;
  std::vector<ObjectHandle> flying;  // the gun's shots in flight after the last frame
  const auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      // A shot from the pool may be an object that flew before: new is what was not flying.
      const std::vector<ObjectHandle> before = flying;
      flying = gun->projectiles;
      for (const ObjectHandle& handle : flying) {
        if (std::find(before.begin(), before.end(), handle) != before.end()) continue;
        shotFrames.push_back(Frame());
        shotDamage.push_back(handle.Get()->GetComponent<ProjectileController>()->damageData.damage);
      }
    }
  };
  const int healthBefore = attacker.Health();
  watch(static_cast<int>(std::lround(4.0 / attackSpeed / kFrame)) - 2);
  ASSERT_EQ(shotFrames.size(), 4u) << "four shots in a little under four cooldowns, the first at once";
  EXPECT_LE(shotFrames.front(), 1 + UnitGunController::updateInterval);
  for (std::size_t i = 1; i < shotFrames.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(shotFrames[i] - shotFrames[i - 1]) * kFrame, 1.0 / attackSpeed, kFrame * 1.01);
  }
  for (double each : shotDamage) EXPECT_EQ(each, damage);
  // A shot flies 1.2 units at 7 a second, a sixth of a second: the fourth has landed by now.
  EXPECT_EQ(healthBefore - attacker.Health(), 4 * damage);

  upgrade.AddLevel(1);
  const int raised = Get<IntVariable>("tankGunDamage").RuntimeValue;
  EXPECT_EQ(raised, damage + 3) << "the upgrade adds 3 a level";
  shotDamage.clear();
  watch(static_cast<int>(std::lround(2.0 / attackSpeed / kFrame)));
  ASSERT_FALSE(shotDamage.empty());
  for (double each : shotDamage) EXPECT_EQ(each, raised);
}

TEST_F(TankScenario, TheGunHoldsItsFireWhileThePauseLastsAndItsShotsGoAtAReset) {
  Get<FloatVariable>("tankMovementSpeed").RuntimeValue = 0.0f;
  SpawnTank({5.5f, 5.5f});
  Place({5.5f, 4.3f});
  RunFrames(10);
  ASSERT_EQ(gun->projectiles.size(), 1u);
  std::vector<SceneObject*> shots{gun->projectiles.front().Get()};
  EventManager::TriggerEvent(Event::OnGamePaused);
  RunFrames(180);
  EXPECT_EQ(gun->projectiles.size(), 1u) << "no shot while paused; the one in flight waits";
  EventManager::TriggerEvent(Event::OnGameResumed);
  RunFrames(60);
  ASSERT_GE(gun->projectiles.size(), 1u);
  for (const ObjectHandle& handle : gun->projectiles) shots.push_back(handle.Get());
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_TRUE(gun->projectiles.empty());
  for (SceneObject* shot : shots) EXPECT_FALSE(shot->ActiveSelf());
}

// The pool hands the last shot back first: a turret that takes the gun's old shot and kills with
// it must not make the gun drop its own target, nor leave the gun's list to the gun's callback.
TEST_F(TankScenario, AShotTakenAgainFromThePoolOwesNothingToTheGunThatFiredItBefore) {
  Get<FloatVariable>("tankMovementSpeed").RuntimeValue = 0.0f;
  SpawnTank({5.5f, 5.5f});
  AttackerController& target = Place({5.5f, 4.3f});
  RunFrames(10);
  ASSERT_EQ(gun->projectiles.size(), 1u);
  SceneObject* fired = gun->projectiles.front().Get();
  RunFrames(45);  // it lands and goes back to the pool; the next shot is a cooldown away
  ASSERT_TRUE(gun->projectiles.empty());
  ASSERT_FALSE(fired->ActiveSelf());
  ASSERT_EQ(gun->target.Get(), &target.Object());

  SceneObject& shotTemplate = const_cast<SceneObject&>(*game.Templates()->Find("Projectile"));
  SceneObject* reused = SimplePool::Spawn(shotTemplate, {0.0f, -3.0f, 0.0f}, 0.0f);
  ASSERT_EQ(reused, fired);
  auto* shot = reused->GetComponent<ProjectileController>();
  EXPECT_FALSE(shot->onDestroyDelegate);
  EXPECT_FALSE(shot->onTargetDestroyedDelegate);
  EXPECT_FALSE(shot->hitAnimationFinished);
  Damage blow;
  blow.damage = 1e12;
  shot->SetDamage(blow, 1.0f, nullptr);
  AttackerController& victim = Place({0.0f, -3.0f}, 1);
  shot->DoDamage(victim.Object(), {0.0f, 1.0f});
  ASSERT_TRUE(victim.IsDead());
  EXPECT_EQ(gun->target.Get(), &target.Object()) << "the gun keeps its target";
}

}  // namespace
}  // namespace redoubt
