/*
 * Lets a job work on copies of transform placements and applies its changes on the main thread.
 * Stage copies the placements and returns them with a finish step, the job is scheduled with that
 * step, and MarkInFlight then records its handle. Completing the handle runs WriteBack, which
 * moves the transforms. Access to the entries and edits of the list complete a pending job first,
 * so the list keeps matching the staged copies by index.
 */
#include "engine/jobs/TransformAccessArray.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/Transform.h"

namespace engine {

// staged[i] belongs to transforms[i], so the order of transforms must not change while
// writeBackPending is set.
struct TransformAccessArray::Block {
    std::vector<Ref<Transform>> transforms;
    std::vector<TransformAccess> staged;  // what the job in flight reads and writes
    JobHandle inFlight;
    bool writeBackPending = false;
};

// The finish step holds the Block, not the Owner, so a pending job does not delay this destructor.
// Completing here applies the job's results before the array goes away.
TransformAccessArray::Owner::~Owner() {
    if (block && block->writeBackPending) block->inFlight.Complete();
}

// A capacity of zero or less reserves nothing but still gives a created, empty array.
TransformAccessArray::TransformAccessArray(int capacity) : owner_(std::make_shared<Owner>()) {
    owner_->block = std::make_shared<Block>();
    if (capacity > 0) {
        owner_->block->transforms.reserve(static_cast<std::size_t>(capacity));
        owner_->block->staged.reserve(static_cast<std::size_t>(capacity));
    }
}

TransformAccessArray::TransformAccessArray(std::span<Transform* const> transforms)
    : TransformAccessArray(static_cast<int>(transforms.size())) {
    SetTransforms(transforms);
}

int TransformAccessArray::length() const { return block() ? static_cast<int>(block()->transforms.size()) : 0; }

int TransformAccessArray::capacity() const { return block() ? static_cast<int>(block()->transforms.capacity()) : 0; }

bool TransformAccessArray::CheckIndex(int index, const char* operation) const {
    if (block() && index >= 0 && index < length()) return true;
    Debug::LogError(std::string("TransformAccessArray.") + operation + ": index " + std::to_string(index) +
                    " is outside the " + std::to_string(length()) + " transforms");
    return false;
}

// The flag, not the handle, decides whether to wait: once WriteBack has cleared it, later calls
// return at once.
void TransformAccessArray::CompleteInFlight() const {
    AssertMainThread();
    if (block() && block()->writeBackPending) block()->inFlight.Complete();
}

// Completing first means the caller sees the transform where the job put it. The result is null
// for a bad index and can be null for a valid one.
Transform* TransformAccessArray::operator[](int index) const {
    CompleteInFlight();
    if (!CheckIndex(index, "Get")) return nullptr;
    return block()->transforms[static_cast<std::size_t>(index)].Get();
}

void TransformAccessArray::Set(int index, Transform* transform) const {
    CompleteInFlight();
    if (!CheckIndex(index, "Set")) return;
    block()->transforms[static_cast<std::size_t>(index)] = transform;
}

void TransformAccessArray::Add(Transform* transform) const {
    CompleteInFlight();
    if (!block()) {
        Debug::LogError("TransformAccessArray.Add: the array is not created");
        return;
    }
    block()->transforms.emplace_back(transform);
}

// Removing index 1 from A, B, C, D gives A, D, C: the cost is constant, but the last entry changes
// index. Removing the last entry just shortens the list.
void TransformAccessArray::RemoveAtSwapBack(int index) const {
    CompleteInFlight();
    if (!CheckIndex(index, "RemoveAtSwapBack")) return;
    auto& transforms = block()->transforms;
    transforms[static_cast<std::size_t>(index)] = transforms.back();
    transforms.pop_back();
}

void TransformAccessArray::SetTransforms(std::span<Transform* const> transforms) const {
    CompleteInFlight();
    if (!block()) {
        Debug::LogError("TransformAccessArray.SetTransforms: the array is not created");
        return;
    }
    block()->transforms.assign(transforms.begin(), transforms.end());
}

// Completion comes before the reset because the block is reached through owner_.
void TransformAccessArray::Dispose() {
    CompleteInFlight();
    owner_.reset();
}

void TransformAccessArray::WriteBack(void* context) {
    auto& block = *static_cast<Block*>(context);
    // Cleared before any transform moves, so a setter that leads back into this array does not
    // complete the same handle again.
    block.writeBackPending = false;
    const std::size_t count = std::min(block.staged.size(), block.transforms.size());
    for (std::size_t i = 0; i < count; ++i) {
        const TransformAccess& access = block.staged[i];
        // Entries the job only read are skipped, so their transforms are not overwritten with the
        // staged placement.
        if (!access.valid_ || !(access.positionSet_ || access.rotationSet_)) continue;
        Transform* transform = block.transforms[i].Get();
        // The transform was there when staged but may be gone by now.
        if (!transform) continue;
        if (access.positionSet_ && access.rotationSet_) {
            transform->SetPositionAndRotation(access.position_, access.rotation_);
        } else if (access.positionSet_) {
            // Only the part that was set is written; the rotation stays as the transform has it
            // now, not as it was staged.
            transform->SetPosition(access.position_);
        } else {
            transform->SetRotation(access.rotation_);
        }
    }
}

TransformAccessArray::Staged TransformAccessArray::Stage() const {
    // An earlier job must finish before staged is reused, since the resize can move the buffer it
    // works on and the loop overwrites its results.
    CompleteInFlight();
    if (!block()) {
        Debug::LogError("TransformAccessArray: a job over an array that is not created runs nothing");
        return {};
    }
    Block& set = *block();
    const std::size_t count = set.transforms.size();
    set.staged.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        TransformAccess& access = set.staged[i];
        // Resetting drops the set flags left by the previous job, and leaves an entry without a
        // transform invalid so that WriteBack skips it.
        access = TransformAccess{};
        if (Transform* transform = set.transforms[i].Get()) {
            access.valid_ = true;
            access.position_ = transform->position();
            access.rotation_ = transform->rotation();
        }
    }
    // The write-back holds the set, and with it the staged placements, until it has run.
    return {set.staged.data(), static_cast<int>(count), MainThreadFinish{&TransformAccessArray::WriteBack, owner_->block}};
}

// Call this right after scheduling the job built from Stage, on an array that is still created.
// Until then CompleteInFlight does not know of the job, and an edit would not wait for it.
void TransformAccessArray::MarkInFlight(JobHandle handle) const {
    // Inline mode has run the job already; the write-back still waits for Complete, as with workers.
    block()->inFlight = handle;
    block()->writeBackPending = true;
}

}  // namespace engine
