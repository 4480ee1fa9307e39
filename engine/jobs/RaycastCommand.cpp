/*
 * Schedules raycast batches over the job system and keeps a main-thread list of the ones that may
 * still be reading the physics world. Each scheduled batch carries a read view and is listed with
 * its handle, unless it has already finished. The physics side gets WaitForBatches as its reader
 * fence, which completes whatever is listed and empties the list. The list has no lock, so
 * scheduling and waiting must stay on the main thread, while RunCommand touches only its own slots
 * and can run on workers.
 */
#include "engine/jobs/RaycastCommand.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/PhysicsReadView.h"

namespace engine {
namespace {

struct InFlight {
    JobHandle handle;
    PhysicsReadView view;
};

// Batches that may still read the world. Main thread.
std::vector<InFlight>& Batches() {
    // The reserved room lets up to 64 batches be listed before push_back has to allocate.
    static std::vector<InFlight> batches = [] {
        std::vector<InFlight> reserved;
        reserved.reserve(64);
        return reserved;
    }();
    return batches;
}

void CheckUnchanged(const InFlight& batch) {
#ifndef NDEBUG
    if (!batch.view.Unchanged()) {
        Debug::LogError("RaycastCommand: the physics world changed while a raycast batch was reading it");
    }
#else
    (void)batch;
#endif
}

void WaitForBatches() {
    auto& batches = Batches();
    // Completing runs batches here; none of them schedules more, but keep to indices anyway.
    for (std::size_t i = 0; i < batches.size(); ++i) {
        // The check follows Complete so that it covers the whole time the batch was reading.
        batches[i].handle.Complete();
        CheckUnchanged(batches[i]);
    }
    batches.clear();
}

// Runs on every accepted schedule, so the list does not grow with finished batches when nothing
// triggers the fence.
void DropFinished() {
    std::erase_if(Batches(), [](const InFlight& batch) {
        if (!batch.handle.IsCompleted()) return false;
        CheckUnchanged(batch);
        return true;
    });
}

void RunCommand(const PhysicsReadView& view, const RaycastCommand& command, std::span<RaycastHit> slots) {
    // With 3 slots, a command asking for 5 hits gets 3 and one asking for 0 gets 1. The clamp
    // needs at least one slot, which ScheduleBatch ensures by refusing maxHits below 1.
    const int wanted = std::clamp(command.maxHits, 1, static_cast<int>(slots.size()));
    const int found = view.Raycast(command.from, command.direction, slots.first(static_cast<std::size_t>(wanted)),
                                   command.distance, command.layerMask, command.triggers);
    // Results may hold hits from an earlier batch, so the unfilled slots are overwritten.
    for (std::size_t k = static_cast<std::size_t>(found); k < slots.size(); ++k) slots[k] = RaycastHit{};
}

}  // namespace

JobHandle RaycastCommand::ScheduleBatch(const NativeArray<RaycastCommand>& commands,
                                        const NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits,
                                        JobHandle dependsOn) {
    return ScheduleBatch(commands, commands.Length(), results, minCommandsPerJob, maxHits, dependsOn);
}

JobHandle RaycastCommand::ScheduleBatch(const NativeArray<RaycastCommand>& commands, int commandCount,
                                        const NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits,
                                        JobHandle dependsOn) {
    AssertMainThread();
    if (!commands.IsCreated() || !results.IsCreated()) {
        Debug::LogError("RaycastCommand.ScheduleBatch: the commands or the results are not created");
        return {};
    }
    // The product is taken in long long: 70000 commands of 70000 hits is 4.9 billion, which a
    // 32-bit int cannot hold.
    if (maxHits < 1 || commandCount < 0 || commandCount > commands.Length() ||
        static_cast<long long>(commandCount) * maxHits > results.Length()) {
        Debug::LogError("RaycastCommand.ScheduleBatch: " + std::to_string(commandCount) + " commands of " +
                        std::to_string(maxHits) + " hits do not fit " + std::to_string(commands.Length()) +
                        " commands and " + std::to_string(results.Length()) + " results");
        return {};
    }
    // The static initialiser installs the fence once, before the first view is opened.
    static const bool fenceInstalled = [] {
        PhysicsReadView::SetReaderFence(&WaitForBatches);
        return true;
    }();
    (void)fenceInstalled;
    DropFinished();

    // Freezing may have to wait for earlier batches first, which may be what dependsOn waits for.
    PhysicsReadView view = PhysicsReadView::Open();
    // The lambda's array copies share the caller's buffers, so neither array may be disposed until
    // the job is done.
    JobHandle handle = JobSystem::ScheduleBatches(
        commandCount, minCommandsPerJob,
        [view, commands, results, maxHits](int begin, int end) {
            RaycastHit* hits = results.data();
            for (int i = begin; i < end; ++i) {
                RunCommand(view, commands[i],
                           std::span<RaycastHit>(hits + static_cast<std::ptrdiff_t>(i) * maxHits,
                                                 static_cast<std::size_t>(maxHits)));
            }
        },
        dependsOn);
    InFlight batch{handle, view};
    // A batch that is already done, as in inline mode, has no reads left to wait for and is not
    // listed.
    if (handle.IsCompleted()) {
        CheckUnchanged(batch);
    } else {
        Batches().push_back(batch);
    }
    return handle;
}

void RaycastCommand::CompleteAll() {
    AssertMainThread();
    WaitForBatches();
}

}  // namespace engine
