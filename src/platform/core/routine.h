// routine.h -- timed routines: C++20 coroutines hosted by a component.
//
//   Routine Goal::MoveToNextLevel() {
//     co_await waitRealtime(8);
//     ...
//   }
//   startRoutine(MoveToNextLevel());
//
// The first step runs inside startRoutine, up to the first wait. A routine ends when
// it returns, when its host is disabled or destroyed, or on stopAllRoutines. Waits in
// game time stand still while the time scale is 0; real-time waits do not.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/coroutine_compat.h"

namespace gr {

class RoutineScheduler;
using RoutineId = std::uint64_t;

struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double until = 0.0;
  std::function<bool()> predicate = {};
  RoutineId child = 0;
  std::uint64_t setOnFrame = 0;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    RoutineId id = 0;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // `co_await child()` runs the child routine on the same host and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);  // false: the child already ended, go on
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Awaitables. Each sets the waiting routine's condition; the scheduler resumes it.
struct WaitAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaitable waitSeconds(double seconds);   // game time
WaitAwaitable waitRealtime(double seconds);  // real time
WaitAwaitable nextFrame();
WaitAwaitable endOfFrame();
WaitAwaitable waitUntil(std::function<bool()> predicate);  // checked once per frame

}  // namespace gr
