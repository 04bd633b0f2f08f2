/*
 * Holds one agent's settings and path state and hands changes to the scene's Navigation2D, whose
 * crowd steps write back velocity, path flags and position. Enabling registers the agent and
 * disabling unregisters it. While crowdIndex is below 0 the agent is outside the crowd and setters
 * only store their values, which are read on entry.
 */
#include "platform/NavAgent.h"

#include "platform/Navigation2D.h"
#include "platform/Scene.h"

namespace redoubt {

void NavAgent::OnEnabled() { GetScene().Navigation().Register(*this); }

void NavAgent::OnDisabled() { GetScene().Navigation().Unregister(*this); }

bool NavAgent::SetDestination(Vector2 value) {
  destination = value;
  if (crowdIndex < 0) return false;
  Navigation2D& navigation = GetScene().Navigation();
  navigation.FollowObject(*this);
  // FollowObject removes and re-adds an agent whose object was moved, and a failed re-add leaves
  // crowdIndex negative.
  if (crowdIndex < 0) return false;
  return navigation.RequestMove(*this, value);
}

void NavAgent::SetStopped(bool value) {
  if (stopped == value) return;
  stopped = value;
  ParametersChanged();
}

void NavAgent::ResetPath() {
  hasPath = false;
  pathPending = false;
  arrived = false;
  // Matches no real step count, so the cached length counts as stale.
  remainingStep = UINT64_MAX;
  GetScene().Navigation().ResetMove(*this);
}

float NavAgent::RemainingDistance() const {
  if (!hasPath || crowdIndex < 0) return 0.0f;
  const Navigation2D& navigation = GetScene().Navigation();
  // Asked many times a frame by the units, so worked out once per crowd step.
  if (remainingStep != navigation.StepCount()) {
    remaining = navigation.RemainingOf(*this);
    remainingStep = navigation.StepCount();
  }
  return remaining;
}

void NavAgent::SetSpeed(float value) {
  if (definition.speed == value) return;
  definition.speed = value;
  ParametersChanged();
}

void NavAgent::SetAcceleration(float value) {
  if (definition.acceleration == value) return;
  definition.acceleration = value;
  ParametersChanged();
}

void NavAgent::SetRadius(float value) {
  if (definition.radius == value) return;
  definition.radius = value;
  ParametersChanged();
}

void NavAgent::SetAvoidancePriority(int value) {
  if (definition.avoidancePriority == value) return;
  definition.avoidancePriority = value;
  ParametersChanged();
}

void NavAgent::ParametersChanged() {
  if (crowdIndex >= 0) GetScene().Navigation().UpdateParameters(*this);
}

// Runs on entering and leaving the crowd, so a stop set while outside is lost on entry;
// destination is kept.
void NavAgent::ForgetMotion() {
  velocity = {};
  pathPending = false;
  hasPath = false;
  stopped = false;
  arrived = false;
  avoiding = false;
  remaining = 0.0f;
  remainingStep = UINT64_MAX;
}

}  // namespace redoubt
