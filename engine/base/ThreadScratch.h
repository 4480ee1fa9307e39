#pragma once
// A per-thread scratch value that knows when it is gone. At process exit the main thread's
// thread_local objects are destroyed before the statics, so a runtime kept in a static tears down
// after its scratch buffers; Get() then answers nullptr and the caller uses a buffer of its own.
// Tag keeps two users of the same type apart.

namespace engine {

template <class T, class Tag>
class ThreadScratch {
public:
    static T* Get() noexcept { return closed_ ? nullptr : &live_.value; }

private:
    struct Live {
        T value{};
        ~Live() { closed_ = true; }
    };
    // A plain flag has no destructor, so it still reads true once Live is gone.
    static constinit inline thread_local bool closed_ = false;
    static inline thread_local Live live_;
};

}  // namespace engine
