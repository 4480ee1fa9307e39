#pragma once
// A job run once per index: derive `struct MyJob : IJobParallelFor<MyJob>` with
// `void Execute(int index)`. Schedule copies the job (its NativeArrays share their buffers), so the
// caller's object may go away at once. Calls on different indices may run at the same time: an
// Execute writes only what belongs to its index.

#include <memory>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobSystem.h"

namespace engine {

template <class Job>
struct IJobParallelFor {
    // Indices [0, arrayLength) in batches of `innerloopBatchCount`, after `dependsOn`.
    JobHandle Schedule(int arrayLength, int innerloopBatchCount, JobHandle dependsOn = {}) const {
        // One copy of the job for every batch, held in the job's record.
        return JobSystem::ScheduleBatches(
            arrayLength, innerloopBatchCount,
            [job = static_cast<const Job&>(*this)](int begin, int end) mutable {
                for (int index = begin; index < end; ++index) job.Execute(index);
            },
            dependsOn);
    }

    // Every index now, on the caller, in order.
    void Run(int arrayLength) const {
        Job job = static_cast<const Job&>(*this);
        for (int index = 0; index < arrayLength; ++index) job.Execute(index);
    }
};

}  // namespace engine
