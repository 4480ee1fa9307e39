#pragma once
// Names scheduled work. A default handle is already complete; Complete waits (helping with the
// work meanwhile), so after it the job's buffers may be read. Handles are cheap to copy.

#include <initializer_list>
#include <memory>
#include <span>

namespace engine {

namespace detail {
struct JobState;
}

class JobHandle {
public:
    JobHandle() = default;

    // Waits until the job and everything it depends on has run. Safe to call more than once.
    void Complete() const;
    bool IsCompleted() const;

    // A handle that completes when all of the given ones have.
    static JobHandle CombineDependencies(JobHandle a, JobHandle b);
    static JobHandle CombineDependencies(JobHandle a, JobHandle b, JobHandle c);
    static JobHandle CombineDependencies(std::span<const JobHandle> handles);
    static void CompleteAll(std::span<const JobHandle> handles);

private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::JobState> state_;
};

}  // namespace engine
