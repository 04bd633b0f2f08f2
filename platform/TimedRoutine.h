#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   TimedRoutine Blink() {
//     while (true) { co_await WaitSeconds{0.5f}; Toggle(); }
//   }
//   RoutineHandle blink = StartRoutine(Blink());
//
// A routine runs at once until its first wait. It ends when it returns, when it is stopped by
// its handle, or when its component stops being active and enabled. Creating a routine
// takes its frame from a free list (the heap only while the lists grow); waiting and resuming
// allocate nothing.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace redoubt {

class RoutineScheduler;

enum class WaitKind : std::uint8_t { None, Seconds, Frame, EndOfFrame, Until };

// What a suspended routine waits for; lives in the coroutine's promise.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double resumeAt = 0.0;              // scaled scene time, for Seconds
  std::int64_t sinceFrame = 0;        // frame in which the wait began
  bool (*condition)(const void*) = nullptr;
  const void* conditionState = nullptr;
};

class TimedRoutine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;  // the routine's place in its scheduler

    TimedRoutine get_return_object() {
      return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }

    // Coroutine frames come from per-size free lists: a routine started again and again (a
    // decal's countdown, a loot item's slide) reuses the frame an ended one left behind.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedRoutine(TimedRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  TimedRoutine& operator=(TimedRoutine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  TimedRoutine(const TimedRoutine&) = delete;
  TimedRoutine& operator=(const TimedRoutine&) = delete;
  ~TimedRoutine() {
    if (handle) handle.destroy();
  }

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit TimedRoutine(Handle h) : handle(h) {}
  Handle handle;
};

// Identifies one started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  bool IsValid() const { return index != UINT32_MAX; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Records a wait in the promise of the routine being suspended; defined in TimedRoutine.cpp.
void BeginWait(TimedRoutine::Handle routine, WaitKind kind, float seconds);
void BeginWaitUntil(TimedRoutine::Handle routine, bool (*condition)(const void*), const void* state);
}  // namespace detail

// Waits the given seconds of scaled frame time (at least until the next frame).
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const { detail::BeginWait(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const { detail::BeginWait(h, WaitKind::Frame, 0.0f); }
  void await_resume() const noexcept {}
};

// Waits until this frame's end, after every update, physics contact and animation.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const { detail::BeginWait(h, WaitKind::EndOfFrame, 0.0f); }
  void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame in the routine phase from the next
// frame on (so a loop over a condition that is already true still yields each frame).
// The condition is stored in the waiting coroutine's frame, so waiting allocates nothing.
template <class Condition>
struct WaitUntil {
  Condition condition;
  explicit WaitUntil(Condition c) : condition(std::move(c)) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const {
    detail::BeginWaitUntil(
        h, [](const void* state) { return static_cast<const WaitUntil*>(state)->Check(); }, this);
  }
  void await_resume() const noexcept {}
  bool Check() const { return const_cast<Condition&>(condition)(); }
};

}  // namespace redoubt
