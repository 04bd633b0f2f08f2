// The drone's flight on its own: the ten waypoints of its patrol, the steering step of a frame
// and its cap, and the switch to the next waypoint once within 1 of the current one.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/weapons/units/DroneMovementController.h"
#include "core/FloatVariable.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// sin and cos of 36° and 72°, by hand.
constexpr float kSin36 = 0.5877853f;
constexpr float kCos36 = 0.8090170f;
constexpr float kSin72 = 0.9510565f;
constexpr float kCos72 = 0.3090170f;

struct Flight {
  testing::EngineStateReset engineState;
  explicit Flight(float speed, Vector3 start = {}) : movementSpeed("droneMovementSpeed") {
    movementSpeed.RuntimeValue = speed;
    drone = &scene.CreateObject("Drone");
    drone->SetPosition(start);
    flight = &drone->AddComponent<DroneMovementController>(DroneMovementController::Definition{&movementSpeed});
  }

  FloatVariable movementSpeed;
  Scene scene;
  SceneObject* drone = nullptr;
  DroneMovementController* flight = nullptr;
};

TEST(DroneMovement, TheTenWaypointsLieEvery36DegreesOnTheCircleOfRadius3FromTheTop) {
  const Vector3 expected[10] = {{0.0f, 3.0f},
                                {3 * kSin36, 3 * kCos36},
                                {3 * kSin72, 3 * kCos72},
                                {3 * kSin72, -3 * kCos72},
                                {3 * kSin36, -3 * kCos36},
                                {0.0f, -3.0f},
                                {-3 * kSin36, -3 * kCos36},
                                {-3 * kSin72, -3 * kCos72},
                                {-3 * kSin72, 3 * kCos72},
                                {-3 * kSin36, 3 * kCos36}};
  for (int k = 0; k < 10; ++k) {
    const Vector3 waypoint = DroneMovementController::Waypoint(k);
    EXPECT_NEAR(waypoint.x, expected[k].x, 1e-5f) << "waypoint " << k;
    EXPECT_NEAR(waypoint.y, expected[k].y, 1e-5f) << "waypoint " << k;
  }
}

TEST(DroneMovement, SetDestinationTakesTheCurrentWaypointAndWrapsAfterTheTenth) {
  Flight f(1.5f);
  std::vector<int> taken;
  for (int i = 0; i < 12; ++i) {
    const int index = f.flight->destinationIndex;
    f.flight->SetDestination();
    EXPECT_EQ(f.flight->destination, DroneMovementController::Waypoint(index));
    taken.push_back(index);
  }
  EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

// From rest at the origin towards waypoint 0, straight up: the step is speed × 0.001 (at most
// 0.1), added to the velocity, the drone moves by the velocity, the velocity is divided by 1.045.
struct SteeringCase {
  float speed;
  float afterOneFrame;
  float afterTwoFrames;
};

class DroneSteering : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(DroneSteering, TheFrameStepIsTheSpeedOverAThousandCappedAtATenthAndTheVelocityDecays) {
  const SteeringCase& c = GetParam();
  Flight f(c.speed, {0.0f, -3.0f, 0.0f});  // far from waypoint 0, so it keeps that destination
  f.flight->SetDestination();
  f.scene.RunFrame(kFrame);
  EXPECT_NEAR(f.drone->Position().y, -3.0f + c.afterOneFrame, 1e-6f);
  EXPECT_NEAR(f.drone->Position().x, 0.0f, 1e-7f);
  f.scene.RunFrame(kFrame);
  EXPECT_NEAR(f.drone->Position().y, -3.0f + c.afterTwoFrames, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DroneSteering,
                         ::testing::Values(
                             // 0.0015; then 0.0015 / 1.045 + 0.0015 = 0.0029354 more
                             SteeringCase{1.5f, 0.0015f, 0.0015f + 0.0029354f},
                             // 0.2 is capped at 0.1; then 0.1 / 1.045 + 0.1 = 0.1956938 more
                             SteeringCase{200.0f, 0.1f, 0.1f + 0.1956938f}));

TEST(DroneMovement, ADroneFliesTheWholePatrolInOrderSwitchingOneUnitBeforeEachWaypoint) {
  Flight f(1.5f);
  f.flight->SetDestination();  // as the drone's activation does: waypoint 0, index on to 1
  std::vector<int> reached;
  // A frame switches when the drone starts it within 1 of its waypoint; the frame before, it
  // started 1 or more away.
  Vector3 startOfFrame = f.drone->Position();
  Vector3 startOfLastFrame = startOfFrame;
  for (int frame = 0; frame < 60 * 60 && reached.size() < 11; ++frame) {
    const Vector3 destination = f.flight->destination;
    startOfLastFrame = startOfFrame;
    startOfFrame = f.drone->Position();
    f.scene.RunFrame(kFrame);
    if (f.flight->destination == destination) continue;
    EXPECT_LT(Distance(startOfFrame.XY(), destination.XY()), 1.0f);
    EXPECT_GE(Distance(startOfLastFrame.XY(), destination.XY()), 1.0f);
    for (int k = 0; k < 10; ++k) {
      if (DroneMovementController::Waypoint(k) == destination) reached.push_back(k);
    }
  }
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST(DroneMovement, PlacementAfterLoadingIsAWaypointDrawnFromTheTenAndTheFlightGoesOnFromIt) {
  Flight f(1.5f);
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 200; ++i) {
    const Vector3 placed = f.flight->SetPositionAndReturnNextDestination();
    const int index = f.flight->destinationIndex;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 10);
    EXPECT_EQ(placed, DroneMovementController::Waypoint(index));
    EXPECT_EQ(f.flight->destination, placed);
    ++seen[index];
  }
  for (int k = 0; k < 10; ++k) EXPECT_GT(seen[k], 0) << "waypoint " << k << " is never drawn";
}

}  // namespace
}  // namespace redoubt
