#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace df {

class Component;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, RealSeconds, Until, EndOfFrame, Routine };
    Kind kind = Kind::None;
    long frame = 0;    // the frame in which it suspended
    double until = 0;  // Seconds / RealSeconds: the clock value to reach
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;
};

// The return type of a routine: a C++20 coroutine run by the engine's frame loop.
// Start one with Component::StartRoutine(SomeCo()); it runs at once up to its first wait.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    Handle handle_ = nullptr;
};

// The engine's record of one running routine.
struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    bool done = false;
    bool running = false;        // inside resume(): it cannot be destroyed now
    bool stopRequested = false;  // stop asked while running
    ~RoutineState();
};

// Names one started routine; reads as finished once it ended or was stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }
    void Reset() { state_.reset(); }

  private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitables. Each suspends the routine until its condition holds; every wait takes at
// least one frame, even WaitForSeconds(0).
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};

// Seconds of unscaled time: keeps counting while the game is paused.
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h) const;
};

struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h) const;
};

// Resumes after the frame has been rendered, in the same frame.
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

// Waits for another started routine to finish.
struct WaitForRoutine {
    explicit WaitForRoutine(RoutineHandle r) : routine(std::move(r)) {}
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace df
