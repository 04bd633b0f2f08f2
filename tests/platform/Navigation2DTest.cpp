/*
 * Sends agents across a square field with one round obstacle in its middle, and checks the paths
 * and motion against numbers worked out from geometry and braking distances. A field is built into
 * a scene, agents join as components of positioned objects, a destination is set, and frames are
 * run until the result can be read back from the agent or its object. That order matters: without
 * a built field a destination is refused, and a newly set one stays pending until a frame runs.
 * Scenes are not shared between tests, and several tests make one per case so that no crowd or
 * step count carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/NavAgent.h"
#include "platform/Navigation2D.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRedoubtRadius = 1.0f;
constexpr float kAgentRadius = 0.25f;
constexpr float kCell = 0.05f;
// The walkable edge round the Redoubt: its radius plus the agent's clearance.
constexpr float kClearance = kRedoubtRadius + kAgentRadius;

// A field 10 units on a side, centred on the origin. The agent radius eats into the border as well
// as the obstacle, so agent centres can reach 4.75 and no further. Tests needing another field
// change the copy this returns.
NavigationFieldDefinition Battlefield() {
  NavigationFieldDefinition field;
  field.halfSize = 5.0f;
  field.obstacles = {{{0.0f, 0.0f}, kRedoubtRadius}};
  field.agentRadius = kAgentRadius;
  field.cellSize = kCell;
  return field;
}

// Distance from point c to the segment a-b.
float DistanceToSegment(Vector2 c, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  // Position along a-b of the point nearest to c, as a fraction. For c at the origin, a = (-3, 0)
  // and b = (3, 0) it is 18 / 36 = 0.5, the midpoint, which gives a distance of 0. Two equal
  // corners would divide by zero, so they count as the point a.
  float t = lengthSquared > 0.0f ? ((c.x - a.x) * ab.x + (c.y - a.y) * ab.y) / lengthSquared : 0.0f;
  // Without the clamp this would measure to the endless line through a and b, and a leg that ends
  // short of the Redoubt could seem to cut it.
  t = std::clamp(t, 0.0f, 1.0f);
  return Distance(c, a + ab * t);
}

// Gives each test a scene whose field is already built. A failed build in SetUp is fatal, so the
// test body does not run on a scene without navigation.
class Navigation : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scene.Navigation().Build(Battlefield())); }

  // The position is set before the component is added because an agent joins the field where its
  // object then stands. The scene keeps the object; callers get only a reference.
  NavAgent& Agent(Vector2 at, NavAgentDefinition definition = {}, std::string name = "Unit") {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.SetPosition({at.x, at.y, 0.0f});
    return object.AddComponent<NavAgent>(definition);
  }
  static Vector2 Where(const NavAgent& agent) { return agent.Object().Position().XY(); }
  void Run(float seconds, float frame = kFrame) {
    // Rounded and not truncated: 1/60 has no exact float, so a quotient just under a whole number
    // would otherwise lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) scene.RunFrame(frame);
  }

  Scene scene;
};

TEST_F(Navigation, APathAcrossTheFieldGoesRoundTheRedoubtKeepingTheAgentsClearance) {
  NavPath path;
  ASSERT_TRUE(scene.Navigation().CalculatePath({-3.0f, 0.0f}, {3.0f, 0.0f}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "the straight line runs through the Redoubt";
  EXPECT_LT(Distance(path.corners.front(), {-3.0f, 0.0f}), 1e-3f);
  EXPECT_LT(Distance(path.corners.back(), {3.0f, 0.0f}), 1e-3f);
  // The first and last corners are the query's own ends, already checked, so only the bends
  // between them are held to the clearance.
  for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
    // Corners lie on the walkable edge, which the grid draws to within a cell.
    EXPECT_GE(Distance(path.corners[i], {0.0f, 0.0f}), kClearance - kCell) << "corner " << i;
  }
  // Corners outside the circle do not prove the legs are, since a leg is a chord that dips
  // inwards. Two corners on the 1.25 edge 60 degrees apart have a leg passing 1.25 * cos(30) =
  // 1.083 from the centre. The limit is therefore the Redoubt's own radius and not the clearance.
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    EXPECT_GT(DistanceToSegment({0.0f, 0.0f}, path.corners[i - 1], path.corners[i]), kRedoubtRadius) << "leg " << i;
  }
  // The shortest way round a circle of radius 1.25 between points 3 from its centre: two
  // tangents of sqrt(9 - 1.5625) = 2.727 and an arc of 1.25 * (pi - 2 acos(1.25 / 3)) = 1.074.
  EXPECT_NEAR(path.Length(), 6.529f, 0.15f);
}

TEST_F(Navigation, APathThatDoesNotMeetTheRedoubtIsTheStraightLine) {
  NavPath path;
  ASSERT_TRUE(scene.Navigation().CalculatePath({-3.0f, 3.0f}, {3.0f, 3.0f}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Just the start and the end: a needless bend would show as a third corner even if it hardly
  // lengthened the path.
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), 6.0f, 1e-3f);
}

TEST_F(Navigation, AnUnreachablePointGivesAPartialPathToTheNearestReachablePoint) {
  struct Case {
    const char* what;
    Vector2 to;
    Vector2 nearest;  // worked out from the field: the clearance edge or the eroded border
    float tolerance;
  };
  // The point (0, 0.5) is nearest to the edge straight above it, at (0, 1.25). The point (4.9, -3)
  // is inside the field's 5 units but past the 4.75 an agent's centre can reach, so it is as
  // unreachable as one outside.
  const std::vector<Case> cases = {
      {"inside the Redoubt", {0.0f, 0.5f}, {0.0f, kClearance}, kCell * 2.0f},
      {"beyond the field's edge", {8.0f, 3.0f}, {5.0f - kAgentRadius, 3.0f}, kCell * 2.0f},
      {"in the border strip the clearance takes", {4.9f, -3.0f}, {5.0f - kAgentRadius, -3.0f}, kCell * 2.0f},
  };
  for (const Case& c : cases) {
    NavPath path;
    // A partial path still counts as success in the return value; only the status tells it from a
    // complete one.
    ASSERT_TRUE(scene.Navigation().CalculatePath({-3.0f, 3.0f}, c.to, path)) << c.what;
    EXPECT_EQ(path.status, NavPathStatus::Partial) << c.what;
    ASSERT_FALSE(path.corners.empty()) << c.what;
    EXPECT_LT(Distance(path.corners.back(), c.nearest), c.tolerance) << c.what;
  }
}

TEST(NavigationWithoutArea, QueriesFailAndAgentsStayPutUntilTheAreaIsBuilt) {
  Scene scene;
  NavPath path;
  // Filled in beforehand so that the checks below prove a failed query clears the old corners and
  // status and does not merely leave an empty path alone.
  path.corners = {{1.0f, 1.0f}};
  path.status = NavPathStatus::Complete;
  EXPECT_FALSE(scene.Navigation().CalculatePath({-3.0f, 0.0f}, {3.0f, 0.0f}, path));
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(path.status, NavPathStatus::Invalid);

  SceneObject& object = scene.CreateObject("Unit");
  object.SetPosition({-3.0f, 3.0f, 0.0f});
  NavAgent& agent = object.AddComponent<NavAgent>();
  // Refused outright, not kept for later: the destination has to be given again once the field is
  // there.
  EXPECT_FALSE(agent.SetDestination({3.0f, 3.0f}));
  for (int i = 0; i < 30; ++i) scene.RunFrame(kFrame);
  EXPECT_EQ(object.Position(), (Vector3{-3.0f, 3.0f, 0.0f}));

  // Once the area is there the agent is on it and can be sent.
  ASSERT_TRUE(scene.Navigation().Build(Battlefield()));
  // The agent was added before the field, so it is the build that takes in agents already in the
  // scene.
  EXPECT_TRUE(agent.IsOnNavigation());
  EXPECT_TRUE(agent.SetDestination({3.0f, 3.0f}));
}

TEST(NavigationWithoutArea, AFieldWithNoWalkablePlaceIsRefusedWithAnError) {
  struct Case {
    const char* what;
    void (*change)(NavigationFieldDefinition&);
    const char* message;
  };
  // Each case spoils one value of a good field. A radius of 9 also covers the field's corners,
  // which lie 5 * sqrt(2) = 7.07 from the centre; one of 6 would leave them walkable.
  const std::vector<Case> cases = {
      {"an obstacle over the whole field", [](NavigationFieldDefinition& f) { f.obstacles = {{{0.0f, 0.0f}, 9.0f}}; },
       "no walkable place"},
      {"a clearance wider than the field", [](NavigationFieldDefinition& f) { f.agentRadius = 6.0f; },
       "no walkable place"},
      {"no cell size", [](NavigationFieldDefinition& f) { f.cellSize = 0.0f; }, "positive size"},
      {"no step rate", [](NavigationFieldDefinition& f) { f.stepRate = 0.0f; }, "positive size"},
  };
  for (const Case& c : cases) {
    Scene scene;
    // A good field comes first, to show that a refused build also drops the one before it: queries
    // then fail instead of answering from the old area.
    ASSERT_TRUE(scene.Navigation().Build(Battlefield()));
    NavigationFieldDefinition field = Battlefield();
    c.change(field);
    // Starts after the good build, so that only messages from the refused one are counted.
    LogCapture log;
    EXPECT_FALSE(scene.Navigation().Build(field)) << c.what;
    EXPECT_FALSE(scene.Navigation().IsBuilt()) << c.what;
    EXPECT_EQ(log.Count(c.message), 1) << c.what;
    NavPath path;
    EXPECT_FALSE(scene.Navigation().CalculatePath({-3.0f, 3.0f}, {3.0f, 3.0f}, path)) << c.what;
  }
}

TEST_F(Navigation, AnAgentEntersAtTheNearestWalkablePoint) {
  NavAgent& agent = Agent({0.0f, 0.2f});  // standing inside the Redoubt
  EXPECT_TRUE(agent.IsOnNavigation());
  // The nearest point of the clearance edge round the Redoubt, 1.25 - 0.2 = 1.05 away.
  EXPECT_NEAR(Distance(Where(agent), {0.0f, 0.0f}), kClearance, kCell * 2.0f);
  // Rules out the far side of the Redoubt, which is on the edge too but 1.25 + 0.2 = 1.45 away,
  // against a limit of 1.15 here.
  EXPECT_LE(Distance(Where(agent), {0.0f, 0.2f}), kClearance - 0.2f + kCell * 2.0f);
}

TEST_F(Navigation, RemainingDistanceFallsStepByStepToWithinTheStoppingDistance) {
  NavAgentDefinition definition;
  definition.speed = 2.0f;
  definition.stoppingDistance = 0.5f;
  NavAgent& agent = Agent({-3.0f, 3.0f}, definition);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
  ASSERT_TRUE(agent.SetDestination({3.0f, 3.0f}));
  // The destination is accepted at once but the path is worked out in the next step, so HasPath
  // and RemainingDistance say nothing useful before a frame has run.
  EXPECT_TRUE(agent.PathPending());

  scene.RunFrame(1.0f / 30.0f);
  EXPECT_FALSE(agent.PathPending());
  ASSERT_TRUE(agent.HasPath());
  // After one step of at most 8 * (1/30)^2 = 0.009 units, nearly the whole 6 units remain.
  EXPECT_NEAR(agent.RemainingDistance(), 6.0f, 0.02f);

  float previous = agent.RemainingDistance();
  float seconds = 0.0f;
  // The time limit ends the loop if the agent never arrives. Reaching full speed takes 0.25 s at
  // half the speed on average, which costs 0.125 s on top of 5.5 / 2 = 2.75 s.
  while (agent.RemainingDistance() > definition.stoppingDistance && seconds < 10.0f) {
    Run(1.0f / 30.0f, 1.0f / 30.0f);
    seconds += 1.0f / 30.0f;
    // The small slack is for float rounding; a real step backwards would be larger.
    EXPECT_LE(agent.RemainingDistance(), previous + 1e-4f) << "at " << seconds << " s";
    previous = agent.RemainingDistance();
  }
  // 5.5 units at 2 a second, after a quarter of a second reaching full speed.
  EXPECT_NEAR(seconds, 2.875f, 0.2f);
  EXPECT_LE(agent.RemainingDistance(), definition.stoppingDistance);
  EXPECT_NEAR(Where(agent).y, 3.0f, 0.05f);

  // It brakes (2^2 / (2 * 8) = 0.25 units at most) and then has no path.
  Run(1.0f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.Velocity(), (Vector2{}));
  EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
  EXPECT_LE(Distance(Where(agent), {3.0f, 3.0f}), definition.stoppingDistance);
  // Braking starts at about 0.5 from the goal and takes at most 0.25, so the agent rests some 0.25
  // short of it. The bound of 0.2 fails an agent that ignores the stopping distance and drives on
  // to the point.
  EXPECT_GE(Distance(Where(agent), {3.0f, 3.0f}), definition.stoppingDistance - 0.3f);
}

TEST_F(Navigation, RemainingDistanceRunsAlongThePathRoundTheRedoubt) {
  NavAgent& agent = Agent({-3.0f, 0.0f});
  ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f}));
  scene.RunFrame(1.0f / 30.0f);
  ASSERT_TRUE(agent.HasPath());
  // The way round worked out above (6.529), not the straight 6 units through the Redoubt.
  EXPECT_NEAR(agent.RemainingDistance(), 6.529f, 0.15f);
}

TEST_F(Navigation, AnAgentSpeedsUpAtItsAccelerationToItsSpeed) {
  struct Case {
    float speed;
    float acceleration;
    int steps;
    float expected;  // min(steps * acceleration / 30, speed)
  };
  // At 8 a second squared one step adds 8 / 30 = 0.2667. Ten steps would add 2.667, so the third
  // case shows the cap at the speed of 1.
  const std::vector<Case> cases = {
      {1.0f, 8.0f, 1, 0.2667f}, {1.0f, 8.0f, 3, 0.8f}, {1.0f, 8.0f, 10, 1.0f},
      {2.0f, 3.0f, 10, 1.0f},   {2.0f, 3.0f, 30, 2.0f},
  };
  for (const Case& c : cases) {
    Scene field;
    ASSERT_TRUE(field.Navigation().Build(Battlefield()));
    SceneObject& object = field.CreateObject("Unit");
    object.SetPosition({-4.0f, 3.0f, 0.0f});
    NavAgentDefinition definition;
    definition.speed = c.speed;
    definition.acceleration = c.acceleration;
    NavAgent& agent = object.AddComponent<NavAgent>(definition);
    ASSERT_TRUE(agent.SetDestination({4.0f, 3.0f}));
    // Frames as long as a step, so that the frame count is the step count the expected speed is
    // worked out from. The way is 8 units, long enough that no case is already braking for the
    // goal.
    for (int i = 0; i < c.steps; ++i) field.RunFrame(1.0f / 30.0f);
    EXPECT_NEAR(agent.Velocity().Length(), c.expected, 1e-3f) << c.speed << " at " << c.acceleration << ", step "
                                                              << c.steps;
    EXPECT_NEAR(agent.Velocity().y, 0.0f, 1e-4f);
  }
}

TEST_F(Navigation, ANewSpeedOrAccelerationTakesEffectOnTheWay) {
  NavAgentDefinition definition;
  definition.speed = 1.0f;
  NavAgent& agent = Agent({-4.0f, 3.0f}, definition);
  ASSERT_TRUE(agent.SetDestination({4.0f, 3.0f}));
  Run(1.0f, 1.0f / 30.0f);
  EXPECT_NEAR(agent.Velocity().Length(), 1.0f, 1e-3f);
  // Both are changed without a new SetDestination, so the values must reach an agent already under
  // way.
  agent.SetAcceleration(3.0f);
  agent.SetSpeed(2.0f);
  // From 1 to 2 at 3 a second squared: 0.1 a step, 10 steps.
  Run(5.0f / 30.0f, 1.0f / 30.0f);
  EXPECT_NEAR(agent.Velocity().Length(), 1.5f, 1e-3f);
  Run(5.0f / 30.0f, 1.0f / 30.0f);
  EXPECT_NEAR(agent.Velocity().Length(), 2.0f, 1e-3f);
}

TEST_F(Navigation, AStoppedAgentHaltsAndKeepsItsPathAndARestartedOneGoesOn) {
  NavAgentDefinition definition;
  definition.speed = 1.0f;
  NavAgent& agent = Agent({-3.0f, 0.0f}, definition);
  ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f}));
  Run(1.0f);
  ASSERT_TRUE(agent.HasPath());
  // Taken before the stop, to compare later with what braking alone used up.
  const float remainingBefore = agent.RemainingDistance();

  agent.SetStopped(true);
  const Vector2 stoppedAt = Where(agent);
  // Braking from 1 at 8 a second squared takes 0.125 s, so half a second leaves the agent surely
  // at rest.
  Run(0.5f);
  // Braking from 1 unit a second at 8: 1 / 16 of a unit, then still.
  EXPECT_EQ(agent.Velocity(), (Vector2{}));
  EXPECT_LE(Distance(Where(agent), stoppedAt), 1.0f / 16.0f + 0.01f);
  const Vector2 haltedAt = Where(agent);
  // Read only once the agent is at rest, because the braking itself needs steps.
  const auto steps = scene.Navigation().StepCount();
  Run(2.0f);
  EXPECT_EQ(Where(agent), haltedAt);
  EXPECT_EQ(scene.Navigation().StepCount(), steps) << "a crowd at rest is not stepped";
  EXPECT_TRUE(agent.HasPath());
  EXPECT_TRUE(agent.IsStopped());
  EXPECT_NEAR(agent.RemainingDistance(), remainingBefore - Distance(haltedAt, stoppedAt), 0.05f);

  // A destination given while stopped is taken but not driven to.
  ASSERT_TRUE(agent.SetDestination({3.0f, 0.5f}));
  Run(0.5f);
  // The path is worked out even while stopped; the stop holds back the motion only.
  EXPECT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(Where(agent), haltedAt);

  agent.SetStopped(false);
  Run(10.0f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_LT(Distance(Where(agent), {3.0f, 0.5f}), 0.1f);
}

TEST_F(Navigation, ResetPathDropsThePathAndTheAgentComesToRest) {
  NavAgentDefinition definition;
  definition.speed = 2.0f;
  NavAgent& agent = Agent({-3.0f, 3.0f}, definition);
  ASSERT_TRUE(agent.SetDestination({3.0f, 3.0f}));
  Run(1.0f);
  const Vector2 resetAt = Where(agent);
  agent.ResetPath();
  // The path is gone at once, before any frame, while the speed wears off over the following
  // steps.
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(agent.PathPending());
  EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
  Run(2.0f);
  EXPECT_EQ(agent.Velocity(), (Vector2{}));
  // Braking from 2 a second at 8: 0.25 units.
  EXPECT_LE(Distance(Where(agent), resetAt), 0.25f + 0.01f);
  EXPECT_FALSE(agent.HasPath());

  // A reset agent is not stopped: a new destination is enough to set it going again.
  ASSERT_TRUE(agent.SetDestination({-3.0f, 3.0f}));
  Run(5.0f);
  EXPECT_LT(Distance(Where(agent), {-3.0f, 3.0f}), 0.1f);
}

TEST_F(Navigation, OfTwoAgentsMeetingHeadOnTheLessImportantOneGivesWayMore) {
  struct Case {
    int westPriority;
    int eastPriority;
  };
  // Both ways round, so it is the priority that decides and not which side an agent starts on.
  for (const Case c : {Case{1, 6}, Case{6, 1}, Case{0, 50}}) {
    Scene meeting;
    ASSERT_TRUE(meeting.Navigation().Build(Battlefield()));
    const auto place = [&meeting](Vector2 at, int priority) -> NavAgent& {
      SceneObject& object = meeting.CreateObject("Unit");
      object.SetPosition({at.x, at.y, 0.0f});
      NavAgentDefinition definition;
      definition.avoidancePriority = priority;
      return object.AddComponent<NavAgent>(definition);
    };
    NavAgent& west = place({-3.5f, 3.0f}, c.westPriority);
    NavAgent& east = place({3.5f, 3.0f}, c.eastPriority);
    ASSERT_TRUE(west.SetDestination({3.5f, 3.0f}));
    ASSERT_TRUE(east.SetDestination({-3.5f, 3.0f}));
    float westAside = 0.0f;
    float eastAside = 0.0f;
    // Starts above any distance possible within the field, so the first frame replaces it.
    float closest = 100.0f;
    // Extremes are gathered on every frame, because both agents are back on the line y = 3 at the
    // end and their final places would hide who stepped aside.
    for (int i = 0; i < 60 * 16; ++i) {
      meeting.RunFrame(kFrame);
      westAside = std::max(westAside, std::fabs(Where(west).y - 3.0f));
      eastAside = std::max(eastAside, std::fabs(Where(east).y - 3.0f));
      closest = std::min(closest, Distance(Where(west), Where(east)));
    }
    const std::string what = std::to_string(c.westPriority) + " against " + std::to_string(c.eastPriority);
    EXPECT_LT(Distance(Where(west), {3.5f, 3.0f}), 0.1f) << what;
    EXPECT_LT(Distance(Where(east), {-3.5f, 3.0f}), 0.1f) << what;
    // Centres closer than two radii, 0.5, mean the agents overlap. A tenth is allowed for a light
    // touch, so the limit is 0.45.
    EXPECT_GT(closest, 2.0f * kAgentRadius * 0.9f) << what << ": they passed through each other";
    // The lower number is the more important one.
    const float important = c.westPriority < c.eastPriority ? westAside : eastAside;
    const float yielding = c.westPriority < c.eastPriority ? eastAside : westAside;
    // The comparison is strict, so it also fails when neither agent steps aside at all.
    EXPECT_GT(yielding, 1.5f * important) << what << ": the important one stepped " << important
                                          << " aside, the other " << yielding;
  }
}

TEST_F(Navigation, WhereAgentsEndDoesNotDependOnTheFrameRate) {
  struct Outcome {
    std::vector<Vector2> where;
    std::vector<Vector2> velocity;
  };
  // Plays one fixed scenario at a given frame length and returns how it ends. All else must be the
  // same between calls, the order in which agents are added included.
  const auto play = [](float frame) {
    Scene scene;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and would not compile
    // in a lambda that returns one.
    EXPECT_TRUE(scene.Navigation().Build(Battlefield()));
    const Vector2 starts[] = {{-3.0f, 0.2f}, {3.0f, -0.2f}, {0.3f, -3.0f}};
    const Vector2 goals[] = {{3.0f, 0.0f}, {-3.0f, 0.0f}, {0.0f, 3.0f}};
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 3; ++i) {
      SceneObject& object = scene.CreateObject("Unit");
      object.SetPosition({starts[i].x, starts[i].y, 0.0f});
      NavAgentDefinition definition;
      definition.speed = 1.5f;
      definition.avoidancePriority = i + 1;
      agents.push_back(&object.AddComponent<NavAgent>(definition));
      agents.back()->SetDestination(goals[i]);
    }
    // 2.5 s in, half-way round, one agent is stopped; at 4 s it goes on.
    const int frames = static_cast<int>(std::lround(6.0f / frame));
    // The stop and the restart are set by time, turned into a frame index: 2.5 s is frame 75 at
    // 1/30 and frame 150 at 1/60. Each comes before its frame is run, so the same simulated time
    // has passed at either rate.
    for (int i = 0; i < frames; ++i) {
      if (i == static_cast<int>(std::lround(2.5f / frame))) agents[1]->SetStopped(true);
      if (i == static_cast<int>(std::lround(4.0f / frame))) agents[1]->SetStopped(false);
      scene.RunFrame(frame);
    }
    Outcome result;
    for (NavAgent* agent : agents) {
      result.where.push_back(agent->Object().Position().XY());
      result.velocity.push_back(agent->Velocity());
    }
    return result;
  };
  const Outcome reference = play(1.0f / 30.0f);
  // Agents that never moved would match at every frame rate, so the comparison below means
  // something only if this holds.
  EXPECT_GT(Distance(reference.where[0], {-3.0f, 0.2f}), 3.0f) << "the scenario moves the agents";
  for (const float frame : {1.0f / 120.0f, 1.0f / 60.0f, 1.0f / 45.0f}) {
    const Outcome other = play(frame);
    for (std::size_t i = 0; i < reference.where.size(); ++i) {
      // Compared without a tolerance. This can hold only if motion advances in steps of fixed
      // length, whatever the frames; scaling it by the frame time would make the results drift
      // apart.
      EXPECT_EQ(other.where[i], reference.where[i]) << "agent " << i << " at 1/" << std::lround(1.0f / frame) << " s";
      EXPECT_EQ(other.velocity[i], reference.velocity[i]) << "agent " << i;
    }
  }
}

TEST_F(Navigation, NothingIsSteppedWithoutAnAgentOnItsWay) {
  Run(1.0f);
  EXPECT_EQ(scene.Navigation().StepCount(), 0u) << "no agents";
  NavAgent& agent = Agent({-3.0f, 3.0f});
  Run(1.0f);
  EXPECT_EQ(scene.Navigation().StepCount(), 0u) << "an agent without a destination";
  ASSERT_TRUE(agent.SetDestination({-2.0f, 3.0f}));
  Run(5.0f);
  ASSERT_FALSE(agent.HasPath());
  // Read after the agent has arrived, when the steps for driving and braking are already in the
  // count.
  const auto steps = scene.Navigation().StepCount();
  EXPECT_GT(steps, 0u);
  Run(5.0f);
  EXPECT_EQ(scene.Navigation().StepCount(), steps) << "an agent that has arrived and halted";
}

TEST_F(Navigation, ADisabledAgentLeavesTheCrowdAndComesBackClean) {
  NavAgentDefinition definition;
  definition.speed = 2.0f;
  definition.avoidancePriority = 3;
  NavAgent& agent = Agent({-3.0f, 3.0f}, definition);
  SceneObject& object = agent.Object();
  ASSERT_TRUE(agent.SetDestination({3.0f, 3.0f}));
  Run(1.0f);
  // Stopped, on a path and at a changed priority before it is switched off, so that the checks
  // after its return can tell what is cleared from what is kept.
  agent.SetStopped(true);
  ASSERT_TRUE(agent.HasPath());

  // The agent leaves the crowd within this call; the checks that follow run no frame first.
  object.SetActive(false);
  EXPECT_FALSE(agent.IsOnNavigation());
  EXPECT_EQ(scene.Navigation().CrowdAgentCount(), 0u);
  EXPECT_FALSE(agent.HasPath());
  Run(1.0f);

  // The pool places it elsewhere and switches it on again.
  object.SetPosition({2.0f, -3.0f, 0.0f});
  // Switched on only after the move, because the agent rejoins at the place its object has at this
  // moment.
  object.SetActive(true);
  EXPECT_TRUE(agent.IsOnNavigation());
  EXPECT_EQ(scene.Navigation().CrowdAgentCount(), 1u);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(agent.PathPending());
  // The stop belongs to the old journey and is cleared with it, while settings such as the
  // priority survive.
  EXPECT_FALSE(agent.IsStopped());
  EXPECT_EQ(agent.Velocity(), (Vector2{}));
  EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
  EXPECT_EQ(agent.AvoidancePriority(), 3) << "its settings stay";
  Run(1.0f);
  EXPECT_EQ(object.Position().XY(), (Vector2{2.0f, -3.0f})) << "no old path drives it on";

  ASSERT_TRUE(agent.SetDestination({-2.0f, -3.0f}));
  Run(4.0f);
  EXPECT_LT(Distance(object.Position().XY(), {-2.0f, -3.0f}), 0.1f);
}

TEST_F(Navigation, AnAgentWhoseObjectIsMovedGoesOnFromThereToItsDestination) {
  NavAgent& agent = Agent({-3.0f, 3.0f});
  ASSERT_TRUE(agent.SetDestination({3.0f, 3.0f}));
  Run(1.0f);
  // Moves the object directly, not through the agent, which must notice, keep its destination and
  // plan afresh from the new place.
  agent.Object().SetPosition({0.0f, -3.0f, 0.0f});
  Run(1.0f);
  // From (0, -3), the way to (3, 3) goes round the Redoubt's right side, not back through (-3, 3).
  EXPECT_GT(Where(agent).x, 0.0f);
  Run(10.0f);
  EXPECT_LT(Distance(Where(agent), {3.0f, 3.0f}), 0.1f);
}

TEST_F(Navigation, ACrowdFullWarnsAndTheAgentsBeyondItStayPut) {
  NavigationFieldDefinition field = Battlefield();
  field.maxAgents = 1;
  // Replaces the field from SetUp while no agents exist yet, so the single place goes to whichever
  // is added first.
  ASSERT_TRUE(scene.Navigation().Build(field));
  // Pointers, because the agents are made inside the log's scope but used after it.
  NavAgent* first = nullptr;
  NavAgent* second = nullptr;
  {
    LogCapture log;
    first = &Agent({-3.0f, 3.0f}, {}, "First");
    second = &Agent({3.0f, 3.0f}, {}, "Second");
    // One line in all: the first agent joins silently and only the second is warned about.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("'Second' does not move"), 1);
  }
  EXPECT_TRUE(first->IsOnNavigation());
  EXPECT_FALSE(second->IsOnNavigation());
  EXPECT_FALSE(second->SetDestination({3.0f, -3.0f}));

  // Room made by the first leaving lets a rebuilt crowd take the second.
  first->Object().SetActive(false);
  // The second agent still exists and is active, so this build takes it in. The test does not show
  // that a freed place is filled without one.
  ASSERT_TRUE(scene.Navigation().Build(field));
  EXPECT_TRUE(second->IsOnNavigation());
}

}  // namespace
}  // namespace redoubt
