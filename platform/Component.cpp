/*
 * Folds the enabled flag, destruction and the owner's activation into one live state, and keeps
 * the scene's update list and routines in step with it. SetEnabled reaches the scene through
 * RefreshLive, and the routine calls forward to the scheduler there.
 */
#include "platform/Component.h"

#include "platform/Scene.h"

namespace redoubt {

Scene& Component::GetScene() const { return owner->GetScene(); }

const Time& Component::GetTime() const { return owner->GetScene().GetTime(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  RefreshLive();
}

void Component::RefreshLive() {
  const bool shouldLive = !destroyed && enabled && owner->ActiveInHierarchy();
  if (shouldLive == live) return;
  // Set before the hooks run, so a routine started in OnEnabled passes the live check in
  // StartRoutine.
  live = shouldLive;
  if (live) {
    if (started) {
      GetScene().AddToUpdates(this);
    } else {
      GetScene().QueueStart(this);
    }
    OnEnabled();
  } else {
    GetScene().RemoveFromUpdates(this);
    GetScene().Routines().StopAllOf(this);
    OnDisabled();
  }
}

RoutineHandle Component::StartRoutine(TimedRoutine routine) {
  // An inactive component cannot own a routine: it would be stopped at once anyway.
  if (!live) return {};
  return GetScene().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAllOf(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return GetScene().Routines().IsRunning(handle);
}

}  // namespace redoubt
