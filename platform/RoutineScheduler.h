#pragma once
// Keeps every started timed routine of a scene and resumes each when its wait has ended.
// Slots are reused and checked by generation, so a handle to an ended routine resolves to nothing.

#include <cstdint>
#include <vector>

#include "platform/Time.h"
#include "platform/TimedRoutine.h"

namespace redoubt {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine until its first wait; returns an invalid handle if it ended already.
  RoutineHandle Start(TimedRoutine routine, Component* owner);
  // Ends the routine; safe on ended routines and from inside the routine itself.
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;

  // Resumes routines whose Seconds, Frame or Until wait has ended, in the order they started.
  void ResumeDue();
  // Resumes routines waiting for the end of this frame.
  void ResumeEndOfFrame();

  std::size_t RunningCount() const { return running; }
  // The routine in this slot began the wait (recorded in its promise too).
  void NoteWait(std::uint32_t slot, const RoutineWait& wait);
  const Time& SceneTime() const { return time; }

 private:
  struct Slot {
    TimedRoutine::Handle routine;
    Component* owner = nullptr;
    std::uint32_t generation = 0;
    bool resuming = false;
    bool stopRequested = false;
    // The routine's wait, kept beside the slot so that the frame's pass over the waiting
    // routines reads one array instead of every coroutine frame.
    WaitKind kind = WaitKind::None;
    std::int64_t sinceFrame = 0;
    double resumeAt = 0.0;
  };

  void Resume(std::uint32_t index);
  void Free(std::uint32_t index);

  const Time& time;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::size_t running = 0;
  // Routines waiting for the end of the frame: most frames have none, and the end-of-frame pass
  // then looks at no routine.
  std::size_t endOfFrameWaits = 0;
};

}  // namespace redoubt
