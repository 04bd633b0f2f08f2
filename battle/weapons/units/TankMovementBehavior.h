#pragma once
// How the tank drives: it roams to random points on a ring round the Redoubt and, once the smart
// AI is installed, chases the closest attacker within reach instead, re-aiming once a second.
// A destination it cannot reach is retried with a fresh one, up to ten times in a row; after
// that it gives up, each later try at its first unreachable point, until one succeeds (the
// give-up is written to the log once for such a run of failures).

#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Navigation2D.h"
#include "platform/ObjectHandle.h"
#include "platform/Vector.h"

namespace redoubt {

class BoolVariable;
class EventParam;
class FloatVariable;
class NavAgent;
class SceneObject;

class TankMovementBehavior : public Component {
 public:
  static constexpr int maxDestinationAttempts = 10;
  static constexpr int chaseInterval = 60;  // frames between two re-aims of a chase

  struct Definition {
    FloatVariable* movementSpeed = nullptr;
    FloatVariable* targetingRange = nullptr;  // the chase reaches 1.5 times this far
    BoolVariable* smartAiInstalled = nullptr;
    NavAgent* agent = nullptr;
    float minMovementRadius = 1.8f;
    float maxMovementRadius = 2.8f;
  };

  explicit TankMovementBehavior(const Definition& definition)
      : movementSpeed(definition.movementSpeed),
        targetingRange(definition.targetingRange),
        smartAiInstalled(definition.smartAiInstalled),
        agent(definition.agent),
        minMovementRadius(definition.minMovementRadius),
        maxMovementRadius(definition.maxMovementRadius) {}

  // Picks the next destination and sends the agent there (see the class comment for retries).
  void SetDestination();
  // Arrived: no path being worked out, the rest of the path within the stopping distance (a
  // quarter unit closer when chasing), and at rest or without a path.
  bool TargetReached() const;
  // The closest active attacker that is not dying, the earliest listed winning a tie; none
  // when none is within 1.5 times the targeting range.
  SceneObject* GetClosestTarget() const;
  Vector3 GetVelocity() const;
  // The run is over: the agent stops and drops its path.
  void Reset();
  // The agent stops where it is; Resume sends it on to the same destination.
  void Pause();
  void Resume();

  void OnAttackerSpawned(const EventParam& param);
  void OnAttackerKilled(const EventParam& param);

  // The text a destination takes in the log: "(x, y)" with two decimals.
  static std::string DestinationText(Vector3 point);

  FloatVariable* movementSpeed = nullptr;
  FloatVariable* targetingRange = nullptr;
  BoolVariable* smartAiInstalled = nullptr;
  NavAgent* agent = nullptr;
  float minMovementRadius = 1.8f;
  float maxMovementRadius = 2.8f;
  Vector3 destination{};
  int destinationAttempts = 0;
  ObjectHandle target;
  std::vector<ObjectHandle> targets;
  // The last destination the agent was sent to: a give-up keeps it, so that a resume never
  // sends the tank to the point it could not reach.
  Vector3 sentDestination{};
  bool destinationSent = false;
  bool giveUpReported = false;  // the give-up error is written once until a destination succeeds

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void Update(float deltaTime) override;

 private:
  EventSubscriptions subscriptions;
  EventListener onAttackerSpawnedListener;
  EventListener onAttackerKilledListener;
  NavPath path;
};

}  // namespace redoubt
