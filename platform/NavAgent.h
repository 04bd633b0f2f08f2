#pragma once
// A unit's place in the navigation crowd: it drives its object's position along paths on the
// scene's walkable area (Navigation2D), avoiding the other agents.
//
// The agent takes part while it is active and enabled and the area is built. It enters the crowd
// at the walkable point nearest its object (moving the object there) and leaves it when disabled,
// so a pooled object comes back clean: no path, not stopped, at rest where it is placed. The
// crowd moves the object's world position in whole crowd steps (see Navigation2D); the agent
// never turns the object (units face their velocity themselves). An object moved by other code
// takes its agent with it at the next step, keeping the agent's destination.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

struct NavAgentDefinition {
  float speed = 1.0f;             // top speed, units a second
  float acceleration = 8.0f;      // units a second squared, also braking
  float radius = 0.25f;           // for avoidance; the area's clearance is the field's agentRadius
  float stoppingDistance = 0.0f;  // arrived once the rest of the path is no longer than this
  // Lower is more important: a less important agent gives way more. 0 to 7 are told apart,
  // everything from 7 up behaves as 7 (docs/architecture.md, Navigation).
  int avoidancePriority = 50;
};

class NavAgent : public Component {
 public:
  explicit NavAgent(const NavAgentDefinition& definition = {}) : definition(definition) {}

  // Sends the agent to the walkable point nearest destination; its path is worked out by the
  // next crowd step (PathPending until then). While stopped it takes the path but does not move.
  // False when the agent is not in a crowd (disabled, or no area built).
  bool SetDestination(Vector2 destination);
  Vector2 Destination() const { return destination; }

  // A stopped agent brakes and stays where it is, keeping its path; restarting goes on along it.
  bool IsStopped() const { return stopped; }
  void SetStopped(bool value);
  // Drops the path: the agent brakes to a halt and has no destination.
  void ResetPath();

  bool PathPending() const { return pathPending; }
  // True from the step that found the path until the agent halts at its end or the path is reset.
  bool HasPath() const { return hasPath; }
  // Length of the rest of the path: along the next corners (up to four), then straight on to its
  // end, so a path that wraps further round an obstacle reads short until it gets there, never
  // long. 0 without a path.
  float RemainingDistance() const;
  // World units a second, as of the last crowd step.
  Vector2 Velocity() const { return velocity; }

  float Speed() const { return definition.speed; }
  void SetSpeed(float value);
  float Acceleration() const { return definition.acceleration; }
  void SetAcceleration(float value);
  float Radius() const { return definition.radius; }
  void SetRadius(float value);
  float StoppingDistance() const { return definition.stoppingDistance; }
  void SetStoppingDistance(float value) { definition.stoppingDistance = value; }
  int AvoidancePriority() const { return definition.avoidancePriority; }
  void SetAvoidancePriority(int value);

  // True while the agent is in a crowd and moving it.
  bool IsOnNavigation() const { return crowdIndex >= 0; }

 protected:
  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class Navigation2D;

  void ForgetMotion();
  void ParametersChanged();

  NavAgentDefinition definition;
  Vector2 destination{};
  Vector2 velocity{};
  Vector2 placedAt{};        // the position the crowd last gave the object
  Vector2 pathEnd{};         // where the path ends (the destination, or nearest reachable point)
  int crowdIndex = -1;
  bool registered = false;
  bool pathPending = false;
  bool hasPath = false;
  bool stopped = false;
  bool arrived = false;      // braking at the end of the path
  bool avoiding = false;     // steering round agents near it
  mutable float remaining = 0.0f;
  mutable std::uint64_t remainingStep = UINT64_MAX;
};

}  // namespace redoubt
