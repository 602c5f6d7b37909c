#pragma once
// Routines: C++20 coroutines that a component starts and the world resumes
// once per frame when their wait is over.
//
//   Routine Blink() {
//     co_await WaitSeconds{2};      // scaled game time
//     co_await WaitRealSeconds{1};  // real time, runs during a pause
//     co_await NextFrame{};
//     co_await Flash();             // another routine, to its end
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame };

// What a suspended routine waits for; owned by the world's scheduler.
struct RoutineState;

class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the caller's routine, to its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume();

private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The clocks of the world that runs a routine, kept up to date by that world.
struct RoutineClock {
  double scaledNow = 0;
  double realNow = 0;
  std::uint64_t frame = 0;
};

struct RoutineState {
  const RoutineClock* clock = nullptr;
  Routine::Handle root;             // owns the outermost frame
  std::coroutine_handle<> current;  // innermost frame to resume
  WaitKind wait = WaitKind::None;
  double until = 0;                 // end of a timed wait, on its clock
  std::uint64_t notBeforeFrame = 0;  // waits never end in the frame they began
  bool stopped = false;
  bool finished = false;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
