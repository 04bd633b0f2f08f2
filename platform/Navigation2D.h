#pragma once
// The battlefield's walkable area, path queries on it, and the crowd that moves the NavAgents
// (Recast builds the mesh, Detour answers queries and steers the crowd, behind this interface).
//
// The field is the plane (x, y); the library works on (x, 0, y). Build() makes the walkable area
// once at start-up: a square around the origin less circular obstacles, shrunk by the agent
// radius it is built for, so every path keeps that clearance from obstacles and the edge.
//
// The crowd steps at a fixed rate of its own (stepRate, 30 a second unless authored otherwise),
// fed by the scaled frame time: agents move in whole steps of 1 / stepRate seconds, so where they
// end does not depend on the frame rate. Nothing is stepped while no agent is on its way, braking
// or waiting for its path (an idle crowd costs one check a frame).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Vector.h"

namespace redoubt {

class NavAgent;
class Scene;

// A round area no agent may enter (the Redoubt), on the field's plane.
struct NavObstacle {
  Vector2 center{};
  float radius = 0.0f;
};

// What the walkable area is built from.
struct NavigationFieldDefinition {
  // The walkable square runs from -halfSize to halfSize on both axes.
  float halfSize = 5.0f;
  std::vector<NavObstacle> obstacles;
  // The clearance the area keeps from obstacles and its edge: the radius of the largest agent.
  float agentRadius = 0.25f;
  // Size of Recast's grid cells: finer follows circles closer and builds slower.
  float cellSize = 0.05f;
  // Agents the crowd can move at once; more enabled agents wait outside it (with a warning).
  int maxAgents = 64;
  // Crowd steps a second.
  float stepRate = 30.0f;
};

enum class NavPathStatus {
  Invalid,   // no walkable area, or nothing of it near the start
  Partial,   // ends at the reachable point nearest the requested end
  Complete,  // reaches the requested end
};

// A computed path: its corners from the start point to the end point, both included.
// Reused between queries, so a query into a path allocates nothing once it is big enough.
struct NavPath {
  std::vector<Vector2> corners;
  NavPathStatus status = NavPathStatus::Invalid;

  void Clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
  // Sum of the lengths of the path's legs.
  float Length() const;
};

class Navigation2D {
 public:
  explicit Navigation2D(Scene& scene);
  ~Navigation2D();
  Navigation2D(const Navigation2D&) = delete;
  Navigation2D& operator=(const Navigation2D&) = delete;

  // Builds the walkable area and the crowd; replaces an area built before, and every enabled
  // agent enters the new crowd clean (no path) where it stands. False, with the old area gone
  // and an error logged, when the definition gives no walkable area.
  bool Build(const NavigationFieldDefinition& definition);
  bool IsBuilt() const;
  const NavigationFieldDefinition& Definition() const { return definition; }

  // Fills path with the shortest way from the walkable point nearest from to the one nearest to.
  // True when a path was found (complete or partial); false leaves it empty and Invalid.
  bool CalculatePath(Vector2 from, Vector2 to, NavPath& path) const;
  // The walkable point nearest point; false when no area is built.
  bool NearestWalkablePoint(Vector2 point, Vector2& nearest) const;

  // Called by the scene once a frame (before the physics step): runs the crowd steps the frame
  // time has made due and moves the agents' objects.
  void Step(float deltaTime);

  // Crowd steps run since the area was built (the cost of the navigation is these steps).
  std::uint64_t StepCount() const { return stepCount; }
  // Agents enabled now / of those, agents in the crowd.
  std::size_t AgentCount() const { return agents.size(); }
  std::size_t CrowdAgentCount() const;

  // Called by NavAgent when it becomes active-and-enabled and when it stops being so.
  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);

 private:
  friend class NavAgent;
  struct World;

  void Enter(NavAgent& agent);
  void Leave(NavAgent& agent);
  // Takes an agent whose object was moved by other code to where the object now is.
  void FollowObject(NavAgent& agent);
  bool RequestMove(NavAgent& agent, Vector2 destination);
  void ResetMove(NavAgent& agent);
  void UpdateParameters(NavAgent& agent);
  float RemainingOf(const NavAgent& agent) const;
  // Switches steering round the others on for the agents that have one near and off for the rest.
  void ChooseAvoidance();
  void RunCrowdStep();
  bool AnyAgentBusy() const;

  Scene& scene;
  NavigationFieldDefinition definition;
  std::unique_ptr<World> world;
  std::vector<NavAgent*> agents;
  double accumulated = 0.0;
  std::uint64_t stepCount = 0;
};

}  // namespace redoubt
