#pragma once
// One pending spawn request of the wave spawner, and the first-in-first-out queue that holds them.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/actor/AgentCustomData.h"
#include "game/battle/actor/EnemyGrade.h"
#include "game/data/TroopMoveType.h"

struct EnemySpawnQueueInfo {
    // Troop id.
    int ActorName = 0;
    engine::Vector3 Position;
    engine::Quaternion Rotation = engine::Quaternion::identity;
    // None on a defense map: the troop's own grade.
    ::EnemyGrade EnemyGrade = ::EnemyGrade::None;
    ::TroopMoveType TroopMoveType = ::TroopMoveType::None;
    // Where the actor heads when it has no first target.
    engine::Vector3 Target;
    float SpeedMul = 1;
    float Life = 0;
    // Spawned by a spawn event rather than by the top-up.
    bool IsExtra = false;
    int GroupId = 0;
    // Below 1: the actor keeps its own.
    int UniqueId = 0;
    bool IsViewTips = false;
    AgentCustomData CustomData;
    // The damageable the actor goes for first, held by its component so a target gone meanwhile reads
    // as none.
    engine::Ref<engine::Component> FirstTarget;
    bool IsObserveActors = false;
};

// A ring of requests: pushing and popping allocate nothing until more are pending than ever before.
class EnemySpawnQueue {
public:
    explicit EnemySpawnQueue(std::size_t capacity = 200) : ring_(capacity > 0 ? capacity : 1) {}

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    std::size_t Capacity() const { return ring_.size(); }
    // The i-th oldest request; i below Count().
    const EnemySpawnQueueInfo& At(std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }

    void Enqueue(EnemySpawnQueueInfo info) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = std::move(info);
        ++count_;
    }
    // The oldest request; the queue must not be empty.
    EnemySpawnQueueInfo Dequeue() {
        EnemySpawnQueueInfo info = std::move(ring_[head_]);
        ring_[head_] = {};
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return info;
    }
    void Clear() {
        while (count_ > 0) (void)Dequeue();
        head_ = 0;
    }

private:
    void Grow() {
        std::vector<EnemySpawnQueueInfo> bigger(ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<EnemySpawnQueueInfo> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};
