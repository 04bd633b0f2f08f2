/*
 * Keeps a list of lying loot from the bus events and steers the agent by it. On arrival, or when
 * stuck, a destination is chosen and claimed, tested for a complete path, and only then handed to
 * the agent. Claims and bans are stored on the loot's own pickup, which is how harvesters see each
 * other's choices. Loot events must reach the list before a new choice is made, since the search
 * looks nowhere else.
 */
#include "battle/weapons/units/HarvesterMovementBehavior.h"

#include <algorithm>
#include <limits>

#include "battle/attackers/loot/PickupController.h"
#include "core/BoolVariable.h"
#include "core/EventParam.h"
#include "core/FloatVariable.h"
#include "core/Utilities.h"
#include "platform/Log.h"
#include "platform/NavAgent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace redoubt {

namespace {

constexpr std::size_t kKnownDropsAtStart = 64;  // loot lying at once in a busy wave
// Squared, so it stands for a distance of 1e-5.
constexpr float kSamePlaceSquared = 1e-10f;
constexpr float kStuckDistance = 0.01f;
constexpr const char* kResetPathSuffix = " has reset path.";

// The event's first parameter; null when it is missing or holds null, which the handlers accept.
SceneObject* LootOf(const EventParam& param) {
  SceneObject* const* object = param.TryGet<SceneObject*>(0);
  return object ? *object : nullptr;
}

float SquaredDistance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// The listeners are bound once here; enabling and disabling only switch them on and off.
void HarvesterMovementBehavior::OnCreated() {
  drops.reserve(kKnownDropsAtStart);
  path.corners.reserve(16);
  subscriptions.Listen<&HarvesterMovementBehavior::OnLootDropped>(Event::OnLootDropped, onLootDroppedListener, this);
  subscriptions.Listen<&HarvesterMovementBehavior::OnLootPickedUp>(Event::OnLootPickedUp, onLootPickedUpListener,
                                                                   this);
  subscriptions.Listen<&HarvesterMovementBehavior::OnLootDespawned>(Event::OnLootDespawned,
                                                                    onLootDespawnedListener, this);
}

void HarvesterMovementBehavior::OnEnabled() { subscriptions.StartListening(); }

void HarvesterMovementBehavior::OnDisabled() { subscriptions.StopListening(); }

void HarvesterMovementBehavior::Initialize() {
  if (agent && movementSpeed) agent->SetSpeed(movementSpeed->RuntimeValue);
  // The loot known in an earlier life was cleared away with the run that ended it; its claims
  // went with it.
  drops.clear();
  targetDrop = nullptr;
}

void HarvesterMovementBehavior::Update(float) {
  // Driving goes on whatever the pause: a pause stops the agent, not this.
  if (DestinationReached()) {
    SetNewDestination(FindDestination());
  } else {
    CheckIfStuck();
  }
  if (lootVacuumInstalled && lootVacuumInstalled->RuntimeValue) CheckIfLootIsNearBy();
}

Vector3 HarvesterMovementBehavior::GetVelocity() const {
  if (!agent) return {};
  const Vector2 velocity = agent->Velocity();
  return {velocity.x, velocity.y, 0.0f};
}

// Without an agent this is false, so Update falls through to the stuck check. An agent that still
// has a path must also have come to a full stop; one without a path has arrived as soon as the
// remaining distance is within the stopping distance.
bool HarvesterMovementBehavior::DestinationReached() const {
  if (!agent) return false;
  if (agent->PathPending()) return false;
  if (agent->RemainingDistance() > agent->StoppingDistance()) return false;
  const Vector2 velocity = agent->Velocity();
  if (agent->HasPath() && !(velocity.x == 0.0f && velocity.y == 0.0f)) return false;
  return true;
}

// The time is added after the test, and the test is strict. With frames of 0.25 s the fifth call
// still sees exactly 1.0, so the first check comes on the sixth call and later ones every fifth.
// Frames on which the destination counts as reached do not advance the timer.
void HarvesterMovementBehavior::CheckIfStuck() {
  if (stuckCheckElapsed > stuckCheckFrequency) {
    stuckCheckElapsed = 0.0f;
    previousPosition = currentPosition;
    currentPosition = Object().Position();
    if ((currentPosition - previousPosition).Length() < kStuckDistance) {
      SetNewDestination(FindDestination());
      // The line is rebuilt only when the object's name has changed, which saves a string join on
      // each report.
      if (resetPathName != Object().Name()) {
        resetPathName = Object().Name();
        resetPathLine = resetPathName + kResetPathSuffix;
      }
      Log::Info(resetPathLine);
    }
  }
  stuckCheckElapsed += GetTime().deltaTime;
}

Vector3 HarvesterMovementBehavior::FindDestination() {
  SceneObject* closest = GetClosestActiveTarget(drops, true);
  // The old claim goes before the new one is made: when the closest loot is the old target again,
  // releasing afterwards would wipe the fresh claim. The search above is not hindered by the old
  // claim, as it accepts the harvester's own.
  if (targetDrop) Release(targetDrop);
  if (!closest) return Utilities::RandomPointOnCircleEdge(minMovementRadius, maxMovementRadius);
  if (auto* pickup = closest->GetComponent<PickupController>()) pickup->targetedBy = &Object();
  targetDrop = closest;
  return closest->Position();
}

void HarvesterMovementBehavior::SetNewDestination(Vector3 destination) {
  const Vector2 from = Object().Position().XY();
  const Navigation2D& navigation = GetScene().Navigation();
  while (true) {
    path.Clear();
    ++pathComputations;
    // A partial path counts as a failure. The computed path only proves that the place can be
    // reached; the agent receives just the destination.
    if (navigation.CalculatePath(from, destination.XY(), path) && path.status == NavPathStatus::Complete) break;
    // Starting from 0, five failures raise the counter to 5 and the sixth bans. The counter then
    // stays at 5, so later calls give up on their first failure until a path succeeds.
    if (destinationAttempts == maxDestinationAttempts) {
      BanDestination(destination);
      return;
    }
    ++destinationAttempts;
  }
  destinationAttempts = 0;
  if (!agent) return;
  // The speed is read again for each new destination, so a changed value takes effect without a
  // new activation.
  if (movementSpeed) agent->SetSpeed(movementSpeed->RuntimeValue);
  agent->SetDestination(destination.XY());
}

// Loot is matched by place, not by claim: everything listed at that spot is banned, while a
// roaming point with no loot on it bans nothing.
void HarvesterMovementBehavior::BanDestination(Vector3 destination) {
  for (SceneObject* drop : drops) {
    if (SquaredDistance(drop->Position(), destination) >= kSamePlaceSquared) continue;
    if (auto* pickup = drop->GetComponent<PickupController>()) pickup->bannedForPickup = true;
  }
}

// Squared distances are enough for comparing. A target without a pickup passes both filters, since
// it can carry neither a ban nor a claim.
SceneObject* HarvesterMovementBehavior::GetClosestActiveTarget(const std::vector<SceneObject*>& targets,
                                                               bool reserved) const {
  SceneObject* closest = nullptr;
  float closestDistance = std::numeric_limits<float>::infinity();
  const Vector3 here = Object().Position();
  for (SceneObject* target : targets) {
    if (!target || !target->ActiveInHierarchy()) continue;
    if (const auto* pickup = target->GetComponent<PickupController>()) {
      if (pickup->bannedForPickup) continue;
      if (reserved && pickup->targetedBy && pickup->targetedBy != &Object()) continue;
    }
    const float distance = SquaredDistance(target->Position(), here);
    if (distance < closestDistance) {
      closest = target;
      closestDistance = distance;
    }
  }
  return closest;
}

// Without the smart AI, loot events change only the list, and the next arrival or stuck check acts
// on it.
void HarvesterMovementBehavior::SmartTargetUpdate() {
  if (!smartAiInstalled || !smartAiInstalled->RuntimeValue) return;
  if (targetDrop) Release(targetDrop);
  SetNewDestination(FindDestination());
}

void HarvesterMovementBehavior::Reset() {
  if (!agent || !agent->IsActiveAndEnabled()) return;
  agent->SetStopped(true);
  agent->ResetPath();
}

void HarvesterMovementBehavior::Pause() {
  if (agent) agent->SetStopped(true);
}

void HarvesterMovementBehavior::Resume() {
  if (agent) agent->SetStopped(false);
}

void HarvesterMovementBehavior::CheckIfLootIsNearBy() {
  const Vector3 origin = vacuumOrigin ? vacuumOrigin->Position() : Object().Position();
  // Banned loot and loot claimed by others is pulled as well. VacuumDrop only moves items, so the
  // list stays unchanged during the loop.
  for (SceneObject* drop : drops) {
    if (Distance(drop->Position().XY(), origin.XY()) < vacuumDistance) VacuumDrop(*drop);
  }
}

// Loot 0.3 away from a resting origin moves 0.01 a call and arrives after about 30. The last
// stretch is a jump onto the origin, which prevents overshooting and a division by zero.
void HarvesterMovementBehavior::VacuumDrop(SceneObject& target) {
  const Vector3 origin = vacuumOrigin ? vacuumOrigin->Position() : Object().Position();
  const Vector3 position = target.Position();
  const Vector2 offset = origin.XY() - position.XY();
  const float distance = offset.Length();
  // The battlefield is flat: the loot keeps its drawing depth.
  if (distance <= vacuumForce) {
    target.SetPosition({origin.x, origin.y, position.z});
    return;
  }
  const Vector2 moved = position.XY() + offset * (vacuumForce / distance);
  target.SetPosition({moved.x, moved.y, position.z});
}

void HarvesterMovementBehavior::OnLootDropped(const EventParam& param) {
  if (SceneObject* loot = LootOf(param)) drops.push_back(loot);
  SmartTargetUpdate();
}

// The item leaves the list first; otherwise the replanning could choose loot that has just been
// collected.
void HarvesterMovementBehavior::OnLootPickedUp(const EventParam& param) {
  Forget(LootOf(param));
  SmartTargetUpdate();
}

void HarvesterMovementBehavior::OnLootDespawned(const EventParam& param) {
  Forget(LootOf(param));
  SmartTargetUpdate();
}

// Accepts null and loot without a pickup, and may be called twice for the same item, because the
// second call finds no claim of its own.
void HarvesterMovementBehavior::Release(SceneObject* drop) const {
  auto* pickup = drop ? drop->GetComponent<PickupController>() : nullptr;
  if (pickup && pickup->targetedBy == &Object()) pickup->targetedBy = nullptr;
}

void HarvesterMovementBehavior::Forget(SceneObject* drop) {
  if (!drop) return;
  if (drop == targetDrop) {
    // The claim must be released while the pointer is still known.
    Release(targetDrop);
    targetDrop = nullptr;
  }
  // Every entry: loot dropped twice is listed twice, and none of it lies there any more.
  drops.erase(std::remove(drops.begin(), drops.end(), drop), drops.end());
}

}  // namespace redoubt
