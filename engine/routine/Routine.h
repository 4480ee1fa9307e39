#pragma once
// The coroutine type of the engine's routines. A Routine does nothing until it is started on a host
// (MonoBehaviour::StartRoutine) or awaited by another routine, which then runs it nested.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for; filled by the awaitables, stamped by the scheduler.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, SecondsRealtime, Until, While };

    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
    // When set, the wait is not over while the flag is 0 (see WaitForFixedUpdateWoken).
    const std::uint8_t* wake = nullptr;
    // Clock readings at the moment of suspension.
    bool stamped = false;
    std::int64_t frame = 0;
    std::int64_t fixedStep = 0;
    double startTime = 0.0;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle parent;  // the routine awaiting this one
        Handle child;   // the routine this one awaits
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Frames come from per-size free lists of the thread, fed from slabs of it, so routines awaited
        // over and over (a weapon's aim and burst in every cycle) allocate nothing once the lists are
        // warm, and new ones seldom.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to a new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once, nested; the awaiting routine goes on when it ends and sees its
    // exception, if any.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    Handle await_suspend(Handle awaiting) noexcept;
    void await_resume() const;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
