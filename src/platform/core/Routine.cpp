/*
 * Records what a suspended routine waits for and manages the lifetime of coroutine frames. Every
 * awaitable first calls Suspend, which resets the wait kept in the promise and stamps the current
 * frame, then adds its own deadline, condition or target. Nothing here resumes a routine; it only
 * leaves the data by which that can be decided.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace df {

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine ended with an exception");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a running frame is left
// alone.
RoutineState::~RoutineState() {
    if (handle && !running) {
        handle.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
}

namespace {
RoutineWait& WaitOf(Routine::Handle h) {
    return h.promise().wait;
}

void Suspend(Routine::Handle h, RoutineWait::Kind kind) {
    RoutineWait& w = WaitOf(h);
    // Starts from a blank wait, so no condition, deadline or target of an earlier wait survives.
    w = RoutineWait{};
    w.kind = kind;
    w.frame = Engine::Current().frameCount();
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Seconds);
    WaitOf(h).until = Engine::Current().time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::RealSeconds);
    WaitOf(h).until = Engine::Current().unscaledTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Frame);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Until);
    WaitOf(h).condition = condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Until);
    // The stored lambda holds its own copy and so does not depend on this awaitable's lifetime.
    auto c = condition;
    WaitOf(h).condition = [c] { return !c(); };
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::EndOfFrame);
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Routine);
    WaitOf(h).other = routine.state();
}

}  // namespace df
