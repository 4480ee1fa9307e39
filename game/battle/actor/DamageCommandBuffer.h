#pragma once
// Contact damage is queued where it is detected and applied later, in detection order. The lock
// guards the queue only: a drain takes the queued commands out under it and applies them outside,
// so a damage handler may queue more (from any thread, or wait on a job that does) without
// blocking; those are applied by the same drain, after the ones before them. Commands name actors
// by their slot in the movement manager's arrays; slots are reused, so a command also carries the
// unique ids it was made for and is dropped when the actor in the slot is no longer that one.

#include <functional>
#include <mutex>
#include <vector>

#include "engine/jobs/Allocator.h"
#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Vector3.h"

class Agent;

// A value record; only Create fills it.
class DamageCommand {
public:
    DamageCommand() = default;

    static DamageCommand Create(const Agent& source, const Agent& target, float damage, engine::Vector3 position,
                                engine::Vector3 direction, bool isDrop, bool isIgnoreReflect);

    int SourceId() const { return sourceId_; }
    int TargetId() const { return targetId_; }
    float Damage() const { return damage_; }
    engine::Vector3 Position() const { return position_; }
    engine::Vector3 Direction() const { return direction_; }
    bool IsDrop() const { return isDrop_; }
    bool IsIgnoreReflect() const { return isIgnoreReflect_; }
    float Timestamp() const { return timestamp_; }
    int SourceUniqueId() const { return sourceUniqueId_; }
    int TargetUniqueId() const { return targetUniqueId_; }

private:
    int sourceId_ = 0;
    int targetId_ = 0;
    float damage_ = 0;
    engine::Vector3 position_;
    engine::Vector3 direction_;
    bool isDrop_ = false;
    bool isIgnoreReflect_ = false;
    float timestamp_ = 0;
    int sourceUniqueId_ = 0;
    int targetUniqueId_ = 0;
};

class DamageCommandBuffer {
public:
    // The actor in a slot of the movement manager, or nullptr.
    using AgentLookup = std::function<Agent*(int slot)>;

    explicit DamageCommandBuffer(AgentLookup getAgent) : getAgent_(std::move(getAgent)) {
        // The queue and the drain swap their arrays: both start with room for a frame of every
        // crowd actor touching, so that the queue does not grow while the battle runs.
        commandQueue.reserve(kRoom);
        draining_.reserve(kRoom);
    }

    // Any thread.
    void AddCommand(const DamageCommand& command);
    // Applies every queued command, oldest first, including those queued while it drains. A call made
    // while another drain runs returns at once: that drain applies what is queued.
    void ExecuteCommands();
    // Moves the queued commands, in order, into a new array the caller owns and disposes.
    engine::NativeArray<DamageCommand> GetCommandsForJobs(engine::Allocator allocator);

private:
    static constexpr std::size_t kRoom = 1024;

    void Process(const DamageCommand& command) const;

    // Oldest first; drained as a whole.
    std::vector<DamageCommand> commandQueue;
    // The commands of the drain under way; kept to reuse its room.
    std::vector<DamageCommand> draining_;
    // Guards commandQueue and draining flag; never held while a command is applied.
    std::mutex lockObject;
    bool drainRunning_ = false;
    AgentLookup getAgent_;
};

struct DamageProcessingJob : engine::IJobParallelFor<DamageProcessingJob> {
    engine::NativeArray<DamageCommand> Commands;
    engine::NativeArray<float> AgentHealths;

    void Execute(int) {}
};
