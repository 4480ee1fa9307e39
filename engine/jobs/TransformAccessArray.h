#pragma once
// A set of transforms that a job reads and writes by index. Transforms belong to the main thread,
// so a job never touches them: scheduling copies each one's world position and rotation into the
// array's own buffer, the job works on that copy, and completing the job's handle on the main thread
// writes back what the job set (and only that; a transform destroyed meanwhile is skipped). Until
// then the transforms keep their old placement; completing only a handle combined from it or of a
// job after it does not write back. Copies of the array share one set; any main-thread
// use of it (reading, changing, scheduling again, Dispose) first completes the job in flight.

#include <memory>
#include <span>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Transform;

// One transform as a job sees it: its world placement at schedule time, and what the job sets.
class TransformAccess {
public:
    bool isValid() const { return valid_; }
    Vector3 position() const { return position_; }
    void SetPosition(Vector3 position) {
        position_ = position;
        positionSet_ = true;
    }
    Quaternion rotation() const { return rotation_; }
    void SetRotation(Quaternion rotation) {
        rotation_ = rotation;
        rotationSet_ = true;
    }

private:
    friend class TransformAccessArray;
    Vector3 position_;
    Quaternion rotation_ = Quaternion::identity;
    bool valid_ = false;
    bool positionSet_ = false;
    bool rotationSet_ = false;
};

class TransformAccessArray {
public:
    TransformAccessArray() = default;
    // Empty, with room for `capacity` transforms.
    explicit TransformAccessArray(int capacity);
    // These transforms in order; null entries stay empty slots.
    explicit TransformAccessArray(std::span<Transform* const> transforms);

    bool isCreated() const { return owner_ != nullptr; }
    int length() const;
    int capacity() const;

    // The transform at the index (null for an empty slot or a destroyed transform). Main thread.
    Transform* operator[](int index) const;
    void Set(int index, Transform* transform) const;
    void Add(Transform* transform) const;
    // The last entry moves into the index.
    void RemoveAtSwapBack(int index) const;
    void SetTransforms(std::span<Transform* const> transforms) const;
    // Completes the job in flight (writing it back) and frees the set for every copy.
    void Dispose();

    // The engine side of IJobParallelForTransform. Stage (main thread) completes the job in flight
    // and copies the placements; the job works on `accesses`; MarkInFlight records its handle.
    struct Staged {
        TransformAccess* accesses = nullptr;  // null when the array is not created
        int count = 0;
        MainThreadFinish writeBack;
    };
    Staged Stage() const;
    void MarkInFlight(JobHandle handle) const;

private:
    struct Block;
    // Held by the array's copies only: when the last goes, a job still in flight is completed, since
    // its write-back holds the set.
    struct Owner {
        std::shared_ptr<Block> block;
        ~Owner();
    };
    static void WriteBack(void* block);
    Block* block() const { return owner_ ? owner_->block.get() : nullptr; }
    // A valid index or an error logged.
    bool CheckIndex(int index, const char* operation) const;
    void CompleteInFlight() const;

    std::shared_ptr<Owner> owner_;
};

// A job over a TransformAccessArray: derive `struct MyJob : IJobParallelForTransform<MyJob>` with
// `void Execute(int index, TransformAccess& transform)`. Schedule copies the job.
template <class Job>
struct IJobParallelForTransform {
    // Every index holding a live transform, in batches of batchSize, after dependsOn.
    JobHandle Schedule(const TransformAccessArray& transforms, JobHandle dependsOn = {}, int batchSize = 32) const {
        TransformAccessArray::Staged staged = transforms.Stage();
        if (!staged.accesses) return {};
        JobHandle handle = JobSystem::ScheduleBatches(
            staged.count, batchSize,
            [job = static_cast<const Job&>(*this), accesses = staged.accesses](int begin, int end) mutable {
                for (int index = begin; index < end; ++index) {
                    if (accesses[index].isValid()) job.Execute(index, accesses[index]);
                }
            },
            dependsOn, std::move(staged.writeBack));
        transforms.MarkInFlight(handle);
        return handle;
    }

    // Now, on the caller, written back at once.
    void Run(const TransformAccessArray& transforms) const { Schedule(transforms).Complete(); }
};

}  // namespace engine
