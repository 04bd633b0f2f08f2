#pragma once
// Where a harvester drives: to the closest loot no other harvester has claimed, claiming it, or,
// with nothing to collect, to a random point on a ring round the Redoubt. Loot it cannot reach
// is banned for every harvester; a harvester that stands still for a second plans again. With
// the smart AI installed it plans again whenever loot drops, is collected or disappears; with
// the loot vacuum it pulls the loot near its front towards it.
//
// A harvester releases only its own claim: a claim another harvester has made since (on the
// same item, in a later life of it) stays.

#include <cstdint>
#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Navigation2D.h"
#include "platform/Vector.h"

namespace redoubt {

class BoolVariable;
class EventParam;
class FloatVariable;
class NavAgent;
class SceneObject;

class HarvesterMovementBehavior : public Component {
 public:
  struct Definition {
    FloatVariable* movementSpeed = nullptr;  // none: the agent keeps its own speed
    BoolVariable* smartAiInstalled = nullptr;
    BoolVariable* lootVacuumInstalled = nullptr;
    NavAgent* agent = nullptr;
    SceneObject* vacuumOrigin = nullptr;  // none: the harvester's own position
  };

  static constexpr int maxDestinationAttempts = 5;

  HarvesterMovementBehavior() = default;
  explicit HarvesterMovementBehavior(const Definition& definition)
      : movementSpeed(definition.movementSpeed),
        smartAiInstalled(definition.smartAiInstalled),
        lootVacuumInstalled(definition.lootVacuumInstalled),
        agent(definition.agent),
        vacuumOrigin(definition.vacuumOrigin) {}

  // On every activation of the harvester: the agent takes the driving speed, and the harvester
  // starts its life knowing no loot and claiming none.
  void Initialize();
  Vector3 GetVelocity() const;
  // Once a second: plans again when the harvester moved less than 0.01 since the last check.
  void CheckIfStuck();
  // Releases the old claim; claims the closest free loot and returns its position, or returns
  // a roaming point when there is none.
  Vector3 FindDestination();
  // Sends the agent to destination; after a sixth failed path computation (counted over the
  // calls since the last success) the loot lying there is banned and the agent keeps its course.
  void SetNewDestination(Vector3 destination);
  void BanDestination(Vector3 destination);
  // The closest active entry that is not banned (and, when reserved, not claimed by another
  // harvester); the earliest in the list on a tie; none for an empty list.
  SceneObject* GetClosestActiveTarget(const std::vector<SceneObject*>& targets, bool reserved) const;
  bool DestinationReached() const;
  void SmartTargetUpdate();
  // The run's reset: the agent stops and forgets its path.
  void Reset();
  void Pause();
  void Resume();
  void CheckIfLootIsNearBy();
  void VacuumDrop(SceneObject& target);

  // Bus handlers.
  void OnLootDropped(const EventParam& param);
  void OnLootPickedUp(const EventParam& param);
  void OnLootDespawned(const EventParam& param);

  FloatVariable* movementSpeed = nullptr;
  BoolVariable* smartAiInstalled = nullptr;
  BoolVariable* lootVacuumInstalled = nullptr;
  NavAgent* agent = nullptr;
  SceneObject* vacuumOrigin = nullptr;
  SceneObject* targetDrop = nullptr;
  float minMovementRadius = 1.8f;
  float maxMovementRadius = 2.8f;
  Vector3 currentPosition{};
  Vector3 previousPosition{};
  int destinationAttempts = 0;
  float stuckCheckFrequency = 1.0f;
  float stuckCheckElapsed = 0.0f;
  float vacuumDistance = 0.5f;
  float vacuumForce = 0.01f;  // world units a frame, whatever the frame time
  NavPath path;
  EventSubscriptions subscriptions;
  EventListener onLootDroppedListener;
  EventListener onLootPickedUpListener;
  EventListener onLootDespawnedListener;
  std::vector<SceneObject*> drops;
  // Path computations since the harvester was made (what the ban counts; read by tests and tools).
  std::uint64_t pathComputations = 0;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void Release(SceneObject* drop) const;
  void Forget(SceneObject* drop);

  std::string resetPathLine;  // the stuck check's log line, made once for the object's name
  std::string resetPathName;
};

}  // namespace redoubt
