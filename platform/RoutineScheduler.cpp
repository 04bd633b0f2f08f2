/*
 * Drives coroutines held in reusable slots. Start puts a routine in a slot and runs it at once
 * through Resume; a wait it begins meanwhile arrives through NoteWait, which copies it into the
 * slot. The two passes that RunFrame makes each frame read those copies and call Resume again.
 * Free ends a routine, whether it finished or was stopped, and keeps the owner's count and
 * endOfFrameWaits in step.
 */
#include "platform/RoutineScheduler.h"

#include "platform/Component.h"

namespace redoubt {

// Destroys only the coroutine frames and leaves the owners' counts alone, since a scene clears its
// objects before its members are destroyed.
RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots) {
    if (slot.routine) slot.routine.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(TimedRoutine routine, Component* owner) {
  TimedRoutine::Handle handle = routine.Release();
  if (!handle) return {};
  handle.promise().scheduler = this;

  std::uint32_t index = 0;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  handle.promise().slot = index;
  Slot& slot = slots[index];
  slot.routine = handle;
  slot.kind = WaitKind::None;
  slot.owner = owner;
  if (owner) ++owner->ownedRoutines;
  slot.resuming = false;
  slot.stopRequested = false;
  ++running;

  // Taken before Resume, which may free the slot and raise its generation, or grow the vector and
  // leave the slot reference dangling.
  const RoutineHandle result{index, slot.generation};
  Resume(index);
  return IsRunning(result) ? result : RoutineHandle{};
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle.IsValid() || handle.index >= slots.size()) return false;
  const Slot& slot = slots[handle.index];
  return slot.routine && slot.generation == handle.generation && !slot.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots[handle.index];
  if (slot.resuming) {
    // The routine is on the stack right now; it is freed as soon as it suspends.
    slot.stopRequested = true;
    return;
  }
  Free(handle.index);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  // A null owner passes this check and stops the routines started without one.
  if (owner && owner->ownedRoutines == 0) return;
  for (std::uint32_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    if (!slot.routine || slot.owner != owner || slot.stopRequested) continue;
    if (slot.resuming) {
      slot.stopRequested = true;
    } else {
      Free(i);
    }
  }
}

void RoutineScheduler::ResumeDue() {
  // Routines started during this pass run to their first wait at once and are not resumed again.
  const std::size_t count = slots.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    if (!slot.routine || slot.resuming) continue;
    // A wait begun in frame 7 is first considered in frame 8, so a routine advances at most one
    // such wait per frame.
    if (slot.sinceFrame >= time.frameCount) continue;
    bool due = false;
    switch (slot.kind) {
      // Scene time is scaled: at timeScale 0.5, a resumeAt 2 seconds ahead is reached after 4
      // unscaled seconds.
      case WaitKind::Seconds: due = time.time >= slot.resumeAt; break;
      case WaitKind::Frame: due = true; break;
      case WaitKind::Until: {
        const RoutineWait& wait = slot.routine.promise().wait;
        due = wait.condition(wait.conditionState);
        break;
      }
      case WaitKind::EndOfFrame:
      case WaitKind::None: break;
    }
    // The condition may have stopped this very routine.
    if (due && slots[i].routine && !slots[i].stopRequested) Resume(i);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  if (endOfFrameWaits == 0) return;
  const std::size_t count = slots.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    if (!slot.routine || slot.resuming) continue;
    if (slot.kind == WaitKind::EndOfFrame) Resume(i);
  }
}

void RoutineScheduler::Resume(std::uint32_t index) {
  TimedRoutine::Handle routine = slots[index].routine;
  // The old wait is cleared before the body runs, so a new one noted during it survives, and Free
  // cannot count the old one off twice.
  if (slots[index].kind == WaitKind::EndOfFrame) --endOfFrameWaits;
  slots[index].kind = WaitKind::None;
  routine.promise().wait.kind = WaitKind::None;
  slots[index].resuming = true;
  routine.resume();
  // The slot vector may have grown while the routine ran; index again.
  Slot& slot = slots[index];
  slot.resuming = false;
  if (routine.done() || slot.stopRequested) Free(index);
}

void RoutineScheduler::NoteWait(std::uint32_t index, const RoutineWait& wait) {
  Slot& slot = slots[index];
  slot.kind = wait.kind;
  slot.sinceFrame = wait.sinceFrame;
  slot.resumeAt = wait.resumeAt;
  if (wait.kind == WaitKind::EndOfFrame) ++endOfFrameWaits;
}

void RoutineScheduler::Free(std::uint32_t index) {
  Slot& slot = slots[index];
  // True when the routine is stopped while waiting for the end of the frame.
  if (slot.kind == WaitKind::EndOfFrame) --endOfFrameWaits;
  slot.kind = WaitKind::None;
  slot.routine.destroy();
  slot.routine = {};
  if (slot.owner) --slot.owner->ownedRoutines;
  slot.owner = nullptr;
  slot.stopRequested = false;
  // Handles given out earlier stop matching here, before the slot can be reused.
  ++slot.generation;
  freeSlots.push_back(index);
  --running;
}

}  // namespace redoubt
