#pragma once
// The thread that runs the game, recorded when a Runtime is made. Engine objects, transforms, the
// event buses and the spawn pools belong to it. Debug builds check each call into them and stop the
// process at the first one from another thread, saying what was called and from where; release
// builds compile the checks away.

#include <source_location>

#if !defined(SC_DEBUG_CHECKS)
#if defined(NDEBUG)
#define SC_DEBUG_CHECKS 0
#else
#define SC_DEBUG_CHECKS 1
#endif
#endif

namespace engine {

namespace mainthread {
inline constexpr bool kChecked = SC_DEBUG_CHECKS != 0;
// Makes the calling thread the main thread (the runtime does this when it is made).
void Record();
// Forgets it, once no runtime is left: any thread may then use the objects alone.
void Forget();
// True on the recorded thread, and on every thread while none is recorded.
bool IsCurrent();
[[noreturn]] void Fail(const std::source_location& where);
}  // namespace mainthread

inline void AssertMainThread([[maybe_unused]] const std::source_location& where = std::source_location::current()) {
#if SC_DEBUG_CHECKS
    if (!mainthread::IsCurrent()) mainthread::Fail(where);
#endif
}

}  // namespace engine
