/*
 * Checks 2D helpers by geometric property: random points by their distance from the centre,
 * rotations by the angle and the direction they give.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Utilities.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

TEST(RandomPointOnCircleEdge, LiesOnTheCircleInEveryForm) {
  const testing::EngineStateReset engineState;
  Random::Shared().Seed(7);
  for (int i = 0; i < 200; ++i) {
    const Vector3 onEdge = Utilities::RandomPointOnCircleEdge(2.0f);
    EXPECT_NEAR(onEdge.Length(), 2.0f, 1e-5f);
    EXPECT_EQ(onEdge.z, 0.0f);

    const float r = Utilities::RandomPointOnCircleEdge(3.0f, 4.0f).Length();
    EXPECT_GE(r, 3.0f - 1e-5f);
    EXPECT_LE(r, 4.0f + 1e-5f);

    const Vector3 origin{10.0f, -5.0f, 7.0f};
    const Vector3 around = Utilities::RandomPointOnCircleEdge(origin, 10.0f);
    EXPECT_NEAR(Distance(around.XY(), origin.XY()), 10.0f, 1e-4f);
    EXPECT_EQ(around.z, 7.0f);
  }
}

TEST(LookAt2D, PointsTheLocalXAxisAtTheTarget) {
  Scene scene;
  SceneObject& turret = scene.CreateObject("Turret");
  turret.SetPosition({1.0f, 1.0f, 0.0f});
  struct Case {
    Vector2 target;
    float degrees;
  };
  // Seen from (1, 1), the target (0, 0) lies at offset (-1, -1), which gives -135 and not 225;
  // (-3, 1) lies straight behind, at 180.
  for (const Case& c : {Case{{1, 5}, 90.0f}, Case{{5, 1}, 0.0f}, Case{{-3, 1}, 180.0f}, Case{{0, 0}, -135.0f}}) {
    Utilities::LookAt2D(turret, c.target);
    EXPECT_NEAR(turret.Rotation(), c.degrees, 1e-3f);
    const Vector2 facing = turret.Right();
    const Vector2 toTarget = c.target - turret.Position().XY();
    // This cross product is zero for parallel vectors but also for opposite ones, which the angle
    // check above rules out.
    EXPECT_NEAR(facing.x * toTarget.y - facing.y * toTarget.x, 0.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace redoubt
