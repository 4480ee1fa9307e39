#pragma once
// What a routine can co_await besides another Routine. Every wait lasts at least until a later
// check point than the one it was made in (a later frame, a later fixed step, the frame's end).

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

namespace detail {
// Shared body of the awaitables: record the wait in the suspending routine's promise.
struct WaitAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept { routine.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after Update on the next frame.
struct WaitForNextFrame : detail::WaitAwaitable {
    WaitForNextFrame() { wait.kind = RoutineWait::Kind::NextFrame; }
};

// Resumes at the end of this frame (of the next one when already there).
struct WaitForEndOfFrame : detail::WaitAwaitable {
    WaitForEndOfFrame() { wait.kind = RoutineWait::Kind::EndOfFrame; }
};

// Resumes after the next fixed step's FixedUpdate.
struct WaitForFixedUpdate : detail::WaitAwaitable {
    WaitForFixedUpdate() { wait.kind = RoutineWait::Kind::FixedStep; }
};

// Resumes after the first fixed step's FixedUpdate, past the next one, at which the flag is set; the
// flag is cleared as the routine starts waiting. For a routine that would look at some state on every
// step: whatever changes that state sets the flag, and the routine is not resumed in between. The
// flag must stay readable for as long as the routine may wait on it.
struct WaitForFixedUpdateWoken : detail::WaitAwaitable {
    explicit WaitForFixedUpdateWoken(std::uint8_t& flag) : flag_(&flag) {
        wait.kind = RoutineWait::Kind::FixedStep;
        wait.wake = &flag;
    }
    void await_suspend(Routine::Handle routine) noexcept {
        *flag_ = 0;
        detail::WaitAwaitable::await_suspend(routine);
    }

private:
    std::uint8_t* flag_;
};

// Resumes after Update once this much scaled time has passed; stalls while the time scale is 0.
struct WaitForSeconds : detail::WaitAwaitable {
    explicit WaitForSeconds(float seconds) {
        wait.kind = RoutineWait::Kind::Seconds;
        wait.seconds = seconds;
    }
};

// Resumes after Update once this much real time has passed, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitAwaitable {
    explicit WaitForSecondsRealtime(float seconds) {
        wait.kind = RoutineWait::Kind::SecondsRealtime;
        wait.seconds = seconds;
    }
};

// Resumes after Update on the first later frame on which the predicate holds.
struct WaitUntil : detail::WaitAwaitable {
    explicit WaitUntil(std::function<bool()> predicate) {
        wait.kind = RoutineWait::Kind::Until;
        wait.predicate = std::move(predicate);
    }
};

// Resumes after Update on the first later frame on which the predicate no longer holds.
struct WaitWhile : detail::WaitAwaitable {
    explicit WaitWhile(std::function<bool()> predicate) {
        wait.kind = RoutineWait::Kind::While;
        wait.predicate = std::move(predicate);
    }
};

}  // namespace engine
