#pragma once
// A job run once: derive `struct MyJob : IJob<MyJob>` with `void Execute()`. Schedule copies the job.

#include <memory>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobSystem.h"

namespace engine {

template <class Job>
struct IJob {
    JobHandle Schedule(JobHandle dependsOn = {}) const {
        return JobSystem::ScheduleBatches(
            1, 1, [job = static_cast<const Job&>(*this)](int, int) mutable { job.Execute(); }, dependsOn);
    }

    // Now, on the caller.
    void Run() const {
        Job job = static_cast<const Job&>(*this);
        job.Execute();
    }
};

}  // namespace engine
