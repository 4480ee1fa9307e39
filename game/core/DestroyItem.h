#pragma once
// One queued timed destruction of the battle object manager.

#include <functional>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "game/core/DestroyType.h"

namespace Game::Core {

struct DestroyItem {
    // Never reset, so an id names one item for the whole process.
    static inline int _id = 1;

    int Id = 0;
    engine::Ref<engine::Object> Instance;
    float Seconds = 0;
    DestroyType Type = DestroyType::PooledObject;
    std::function<void()> Callback;
    bool IsDestroyed = false;
    // The batch registration the instance had when queued (0 when it is not batched). A pooled actor
    // comes back under the same object with a fresh registration, and must not be destroyed for
    // its earlier life.
    int InstanceBatchUID = 0;
};

}  // namespace Game::Core
