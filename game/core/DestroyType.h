#pragma once

namespace Game::Core {

enum class DestroyType {
    PooledObject = 0,  // an engine object that goes back to the spawn pool
    Entity = 1,        // an actor
};

}  // namespace Game::Core
