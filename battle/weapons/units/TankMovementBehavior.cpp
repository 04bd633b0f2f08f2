#include "battle/weapons/units/TankMovementBehavior.h"

#include <algorithm>
#include <charconv>

#include "battle/attackers/AttackerController.h"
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

float Read(const FloatVariable* variable) { return variable ? variable->RuntimeValue : 0.0f; }

// Still worth chasing: on the field and not playing its death (a killed attacker stays active
// until its die clip ends).
bool Chaseable(const SceneObject& candidate) {
  if (!candidate.ActiveInHierarchy()) return false;
  const auto* attacker = candidate.GetComponent<AttackerController>();
  return !attacker || !attacker->IsDead();
}

void AppendFixed(std::string& text, float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  text.append(buffer, written.ptr);
}

}  // namespace

std::string TankMovementBehavior::DestinationText(Vector3 point) {
  std::string text = "(";
  AppendFixed(text, point.x);
  text += ", ";
  AppendFixed(text, point.y);
  text += ")";
  return text;
}

void TankMovementBehavior::OnCreated() {
  targets.reserve(64);
  path.corners.reserve(16);
  subscriptions.Listen<&TankMovementBehavior::OnAttackerSpawned>(Event::OnAttackerSpawned, onAttackerSpawnedListener,
                                                                this);
  subscriptions.Listen<&TankMovementBehavior::OnAttackerKilled>(Event::OnAttackerKilled, onAttackerKilledListener, this);
}

void TankMovementBehavior::OnEnabled() {
  subscriptions.StartListening();
  // A tank that comes onto the field in the middle of a wave knows the attackers already out.
  for (SceneObject* attacker : GetScene().FindAllWithTag("Attacker")) {
    if (attacker->ActiveInHierarchy()) targets.push_back(attacker->Handle());
  }
}

void TankMovementBehavior::OnDisabled() {
  subscriptions.StopListening();
  // A pooled tank comes back clean.
  targets.clear();
  target = {};
  destinationAttempts = 0;
  giveUpReported = false;
  destinationSent = false;
}

// The navigation agent never turns its object, so there is no rotation to switch off here.
void TankMovementBehavior::OnFirstFrame() {
  if (agent) agent->SetSpeed(Read(movementSpeed));
}

void TankMovementBehavior::SetDestination() {
  const Navigation2D& navigation = GetScene().Navigation();
  while (true) {
    SceneObject* chased = nullptr;
    if (smartAiInstalled && smartAiInstalled->RuntimeValue) {
      chased = GetClosestTarget();
      target = chased ? chased->Handle() : ObjectHandle{};
    }
    destination = chased ? chased->Position() : Utilities::RandomPointOnCircleEdge(minMovementRadius, maxMovementRadius);
    destination.z = 0.0f;
    const bool found = navigation.CalculatePath(Object().Position().XY(), destination.XY(), path);
    if (found && path.status == NavPathStatus::Complete) {
      destinationAttempts = 0;
      giveUpReported = false;
      if (agent) {
        agent->SetSpeed(Read(movementSpeed));
        agent->SetDestination(destination.XY());
      }
      sentDestination = destination;
      destinationSent = true;
      return;
    }
    if (destinationAttempts == maxDestinationAttempts) {
      // Reported once a run of failures: a tank at rest before an unreachable attacker tries
      // again every frame, and would otherwise write the error sixty times a second.
      if (!giveUpReported) Log::Error("Destination " + DestinationText(destination) + "was not reachable for " + Object().Name() +
                 " 10 times!");
      giveUpReported = true;
      // Giving up leaves the agent on its way to the last point it could reach; so does the
      // destination a resume sends it to.
      destination = sentDestination;
      return;
    }
    ++destinationAttempts;
    Log::Warning("Destination " + DestinationText(destination) + " was not reachable for " + Object().Name());
  }
}

bool TankMovementBehavior::TargetReached() const {
  if (!agent || agent->PathPending()) return false;
  const float remaining = agent->RemainingDistance();
  const float stopping = agent->StoppingDistance();
  if (!target.Get()) {
    if (remaining > stopping) return false;
  } else if (remaining + 0.25f > stopping) {
    return false;
  }
  const Vector2 velocity = agent->Velocity();
  return !(agent->HasPath() && (velocity.x != 0.0f || velocity.y != 0.0f));
}

SceneObject* TankMovementBehavior::GetClosestTarget() const {
  const Vector3 here = Object().Position();
  SceneObject* closest = nullptr;
  float closestDistance = 0.0f;
  for (const ObjectHandle& handle : targets) {
    SceneObject* candidate = handle.Get();
    if (!candidate || !Chaseable(*candidate)) continue;
    const float distance = (candidate->Position() - here).Length();
    if (!closest || distance < closestDistance) {
      closest = candidate;
      closestDistance = distance;
    }
  }
  if (!closest || closestDistance > 1.5f * Read(targetingRange)) return nullptr;
  return closest;
}

Vector3 TankMovementBehavior::GetVelocity() const {
  if (!agent) return {};
  const Vector2 velocity = agent->Velocity();
  return {velocity.x, velocity.y, 0.0f};
}

void TankMovementBehavior::Update(float) {
  if (TargetReached()) SetDestination();
  if (target.Get() && GetTime().frameCount % chaseInterval == 0) SetDestination();
}

void TankMovementBehavior::Reset() {
  if (!agent || !agent->IsOnNavigation()) return;
  agent->SetStopped(true);
  agent->ResetPath();
}

void TankMovementBehavior::Pause() {
  if (agent) agent->SetStopped(true);
}

void TankMovementBehavior::Resume() {
  if (!agent) return;
  agent->SetStopped(false);
  if (destinationSent) agent->SetDestination(destination.XY());
}

void TankMovementBehavior::OnAttackerSpawned(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  if (object && *object && (*object)->CompareTag("Attacker")) targets.push_back((*object)->Handle());
}

void TankMovementBehavior::OnAttackerKilled(const EventParam& param) {
  const auto* object = param.TryGet<SceneObject*>(0);
  if (!object || !*object) return;
  const ObjectHandle handle = (*object)->Handle();
  // The killed attacker leaves the list before a new destination is chosen: it stays active
  // until its die clip ends and would otherwise be chased again.
  const auto found = std::find(targets.begin(), targets.end(), handle);
  if (found != targets.end()) targets.erase(found);
  if (target == handle) {
    target = {};
    SetDestination();
  }
}

}  // namespace redoubt
