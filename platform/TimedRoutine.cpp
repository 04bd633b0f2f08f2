#include "platform/TimedRoutine.h"

#include <new>
#include <vector>

#include "platform/RoutineScheduler.h"

namespace redoubt {
namespace {

// Frames are rounded up to 64-byte classes; larger ones than the last class go to the heap.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;

std::size_t ClassOf(std::size_t size) { return (size + kFrameClass - 1) / kFrameClass; }

// The lists keep their frames for the life of the thread; a frame is never shared between
// threads (routines run on the game thread).
struct FreeFrames {
  std::vector<void*> lists[kFrameClasses + 1];
  ~FreeFrames() {
    for (auto& list : lists) {
      for (void* frame : list) ::operator delete(frame);
    }
  }
};

FreeFrames& Frames() {
  thread_local FreeFrames frames;
  return frames;
}

}  // namespace

void* TimedRoutine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass > kFrameClasses) return ::operator new(size);
  std::vector<void*>& list = Frames().lists[sizeClass];
  if (!list.empty()) {
    void* frame = list.back();
    list.pop_back();
    return frame;
  }
  return ::operator new(sizeClass * kFrameClass);
}

void TimedRoutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass > kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& list = Frames().lists[sizeClass];
  // Growing the list may itself fail; the frame then goes back to the heap.
  try {
    list.push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

}  // namespace redoubt

namespace redoubt::detail {

void BeginWait(TimedRoutine::Handle routine, WaitKind kind, float seconds) {
  auto& promise = routine.promise();
  const Time& time = promise.scheduler->SceneTime();
  promise.wait.kind = kind;
  promise.wait.sinceFrame = time.frameCount;
  promise.wait.resumeAt = time.time + static_cast<double>(seconds);
  promise.wait.condition = nullptr;
  promise.wait.conditionState = nullptr;
  promise.scheduler->NoteWait(promise.slot, promise.wait);
}

void BeginWaitUntil(TimedRoutine::Handle routine, bool (*condition)(const void*), const void* state) {
  BeginWait(routine, WaitKind::Until, 0.0f);
  routine.promise().wait.condition = condition;
  routine.promise().wait.conditionState = state;
}

}  // namespace redoubt::detail
