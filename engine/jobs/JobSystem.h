#pragma once
// The worker pool that runs jobs: a few std::threads (one fewer than the hardware threads, at least
// one, at most kMaxWorkers), started on first use. A job waits for its dependencies, then runs on the
// thread that waits on it (or on a worker already awake, or one woken when the job is asked whether it
// is done). Sleeping workers join only a job whose first batch took long enough to be worth a wake-up,
// one more for each thread that joins, while batches are left.
//
// Inline mode runs every job on the caller at the moment it is scheduled, in index order, for
// deterministic tests. What a job throws is logged; its other batches still run.
//
// Once warm, scheduling allocates nothing: job records come from a free list, a small body lives in
// its record (JobBody), and the queues keep their room.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/jobs/JobBody.h"
#include "engine/jobs/JobHandle.h"

namespace engine {

// A step that must run on the main thread once a job is done (writing back what it computed):
// the first Complete of the job's handle on the main thread runs it, exactly once.
struct MainThreadFinish {
    void (*run)(void* context) = nullptr;
    std::shared_ptr<void> context;
};

class JobSystem {
public:
    static constexpr int kMaxWorkers = 8;

    // body(begin, end) runs over [begin, end) for each batch of `batchSize` indices of [0, length).
    static JobHandle ScheduleBatches(int length, int batchSize, JobBody body, JobHandle dependsOn = {});
    static JobHandle ScheduleBatches(int length, int batchSize, JobBody body, JobHandle dependsOn,
                                     MainThreadFinish finish);
    static JobHandle Schedule(std::function<void()> body, JobHandle dependsOn = {});

    static int WorkerCount();
    // Nanoseconds the main thread has spent in waits for batches other threads were running (its own
    // runs of batches not counted), since the pool started: what a frame lost to the workers.
    static std::int64_t MainThreadWaitNanos();

    static void SetInlineMode(bool runInline);
    static bool inlineMode();

    // Inline mode for the life of the scope; the previous mode comes back after it.
    class InlineScope {
    public:
        InlineScope();
        ~InlineScope();
        InlineScope(const InlineScope&) = delete;
        InlineScope& operator=(const InlineScope&) = delete;

    private:
        bool previous_;
    };

private:
    friend class JobHandle;
    static JobHandle Combine(std::span<const JobHandle> handles);
    static void Complete(const JobHandle& handle);
    static bool IsCompleted(const JobHandle& handle);
};

}  // namespace engine
