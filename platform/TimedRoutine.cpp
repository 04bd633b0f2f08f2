#include "platform/TimedRoutine.h"

#include "platform/RoutineScheduler.h"

namespace redoubt::detail {

void BeginWait(TimedRoutine::Handle routine, WaitKind kind, float seconds) {
  auto& promise = routine.promise();
  const Time& time = promise.scheduler->SceneTime();
  promise.wait.kind = kind;
  promise.wait.sinceFrame = time.frameCount;
  promise.wait.resumeAt = time.time + static_cast<double>(seconds);
  promise.wait.condition = nullptr;
  promise.wait.conditionState = nullptr;
}

void BeginWaitUntil(TimedRoutine::Handle routine, bool (*condition)(const void*), const void* state) {
  BeginWait(routine, WaitKind::Until, 0.0f);
  routine.promise().wait.condition = condition;
  routine.promise().wait.conditionState = state;
}

}  // namespace redoubt::detail
