#pragma once
// The thread that runs the game, recorded when a Runtime is made. Engine objects, transforms, the
// event buses and the spawn pools belong to it. Debug builds check each call into them and stop the
// process at the first one from another thread, saying what was called and from where; release
// builds compile the checks away.

#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

#if !defined(SC_DEBUG_CHECKS)
#if defined(NDEBUG)
#define SC_DEBUG_CHECKS 0
#else
#define SC_DEBUG_CHECKS 1
#endif
#endif

namespace engine {

// Where a call came from: std::source_location where the library has it. clang 14 over libstdc++ 12
// has the compiler's built-ins but not the library type, so the same is built on them there.
#if defined(__cpp_lib_source_location)
using CallSite = std::source_location;
#else
class CallSite {
public:
    static constexpr CallSite current(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                                      unsigned line = __builtin_LINE()) noexcept {
        return CallSite(file, function, line);
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr unsigned line() const noexcept { return line_; }

private:
    constexpr CallSite(const char* file, const char* function, unsigned line) : file_(file), function_(function), line_(line) {}
    const char* file_;
    const char* function_;
    unsigned line_;
};
#endif

namespace mainthread {
inline constexpr bool kChecked = SC_DEBUG_CHECKS != 0;
// Makes the calling thread the main thread (the runtime does this when it is made).
void Record();
// Forgets it, once no runtime is left: any thread may then use the objects alone.
void Forget();
// True on the recorded thread, and on every thread while none is recorded.
bool IsCurrent();
[[noreturn]] void Fail(const CallSite& where);
}  // namespace mainthread

inline void AssertMainThread([[maybe_unused]] const CallSite& where = CallSite::current()) {
#if SC_DEBUG_CHECKS
    if (!mainthread::IsCurrent()) mainthread::Fail(where);
#endif
}

}  // namespace engine
