/*
 * Forwards each handle operation to JobSystem, which owns the scheduling and waiting.
 */
#include "engine/jobs/JobHandle.h"

#include <array>

#include "engine/jobs/JobSystem.h"

namespace engine {

void JobHandle::Complete() const { JobSystem::Complete(*this); }

// Asking is not passive: for an unfinished job JobSystem may wake a sleeping worker.
bool JobHandle::IsCompleted() const { return JobSystem::IsCompleted(*this); }

JobHandle JobHandle::CombineDependencies(JobHandle a, JobHandle b) {
    const std::array handles{a, b};
    return JobSystem::Combine(handles);
}

JobHandle JobHandle::CombineDependencies(JobHandle a, JobHandle b, JobHandle c) {
    const std::array handles{a, b, c};
    return JobSystem::Combine(handles);
}

// Default handles are skipped, and an empty span gives a handle that is already complete.
JobHandle JobHandle::CombineDependencies(std::span<const JobHandle> handles) { return JobSystem::Combine(handles); }

void JobHandle::CompleteAll(std::span<const JobHandle> handles) {
    for (const JobHandle& handle : handles) handle.Complete();
}

}  // namespace engine
