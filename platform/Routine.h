// Resumable routines: C++20 coroutines that wait for the next frame, seconds of game time or a scene load.
//
//   lk::Routine Fly() {
//     while (!arrived) { Step(); co_await lk::NextFrame{}; }
//     co_await lk::WaitSeconds{0.5};
//   }
//   StartRoutine(Fly());
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <variant>

#include "platform/AsyncOperation.h"

namespace lk {

struct NextFrame {};
struct WaitSeconds {
  double seconds = 0.0;
};
struct WaitLoad {
  std::shared_ptr<AsyncOperation> operation;
};

// What a suspended routine waits for.
using RoutineWait = std::variant<NextFrame, WaitSeconds, WaitLoad>;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // The routine waits to be started, so that the engine can refuse it before any of it runs.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame w) { return Wait(w); }
    std::suspend_always await_transform(WaitSeconds w) { return Wait(w); }
    std::suspend_always await_transform(WaitLoad w) { return Wait(std::move(w)); }
    std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op) {
      return Wait(WaitLoad{std::move(op)});
    }

   private:
    std::suspend_always Wait(RoutineWait w) {
      wait = std::move(w);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to whoever runs it.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace lk
