/*
 * Turns contacts between actors into value records, queues them under a lock and later applies
 * them to their targets. A command goes from Create through AddCommand into commandQueue and
 * leaves by one of two ways: ExecuteCommands resolves both actors and calls OnHurt, while
 * GetCommandsForJobs hands the records over unapplied. At most one drain runs at a time, marked by
 * drainRunning_.
 */
#include "game/battle/actor/DamageCommandBuffer.h"

#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"

// Stores slots and unique ids instead of references, so either actor may be gone by the time the
// command is applied.
DamageCommand DamageCommand::Create(const Agent& source, const Agent& target, float damage, engine::Vector3 position,
                                    engine::Vector3 direction, bool isDrop, bool isIgnoreReflect) {
    DamageCommand command;
    command.sourceId_ = source.ArrayIndex;
    command.targetId_ = target.ArrayIndex;
    command.damage_ = damage;
    command.position_ = position;
    command.direction_ = direction;
    command.isDrop_ = isDrop;
    command.isIgnoreReflect_ = isIgnoreReflect;
    command.timestamp_ = engine::Time::time();
    command.sourceUniqueId_ = source.UniqueId;
    command.targetUniqueId_ = target.UniqueId;
    return command;
}

void DamageCommandBuffer::AddCommand(const DamageCommand& command) {
    std::lock_guard lock(lockObject);
    commandQueue.push_back(command);
}

void DamageCommandBuffer::ExecuteCommands() {
    {
        std::lock_guard lock(lockObject);
        // Testing and setting the flag under one lock lets only one caller become the drainer. A
        // call made from inside OnHurt also ends here, so it cannot clear draining_ while the
        // outer loop still reads it.
        if (drainRunning_) return;
        drainRunning_ = true;
    }
    for (;;) {
        {
            std::lock_guard lock(lockObject);
            draining_.clear();
            // The empty test and the lowering of the flag share one lock hold. A command added
            // before it is still taken by this loop; one added after it waits for the next call.
            if (commandQueue.empty()) {
                drainRunning_ = false;
                return;
            }
            draining_.swap(commandQueue);
        }
        std::size_t next = 0;
        try {
            while (next < draining_.size()) Process(draining_[next++]);
        } catch (...) {
            // The failed command is spent, as a throwing drain always spent it; the rest stay queued
            // in front of anything added since, and the next drain is not locked out.
            std::lock_guard lock(lockObject);
            commandQueue.insert(commandQueue.begin(), draining_.begin() + static_cast<std::ptrdiff_t>(next),
                                draining_.end());
            draining_.clear();
            drainRunning_ = false;
            throw;
        }
    }
}

// Commands already swapped out by a running drain are not included.
engine::NativeArray<DamageCommand> DamageCommandBuffer::GetCommandsForJobs(engine::Allocator allocator) {
    std::lock_guard lock(lockObject);
    engine::NativeArray<DamageCommand> commands(static_cast<int>(commandQueue.size()), allocator);
    for (std::size_t i = 0; i < commandQueue.size(); ++i) commands[static_cast<int>(i)] = commandQueue[i];
    commandQueue.clear();
    return commands;
}

void DamageCommandBuffer::Process(const DamageCommand& command) const {
    if (!getAgent_) return;
    // A slot taken over by another actor since the command was made counts as gone.
    const auto live = [this](int slot, int uniqueId) -> Agent* {
        Agent* agent = getAgent_(slot);
        return engine::IsAlive(agent) && agent->UniqueId == uniqueId ? agent : nullptr;
    };
    Agent* source = live(command.SourceId(), command.SourceUniqueId());
    Agent* target = live(command.TargetId(), command.TargetUniqueId());
    // Both ends must still be the same actors, so a hit is also dropped when only its source is
    // gone.
    if (!source || !target) return;
    target->OnHurt(source, command.Damage(), command.Position(), command.Direction(), command.IsDrop(),
                   command.IsIgnoreReflect());
}
