#pragma once
// A delayed action of the battle queue.

#include <functional>

namespace Game::Utils {

struct GameTask {
    float delay = 0.0f;  // seconds of game time still to wait
    std::function<void()> action;
};

}  // namespace Game::Utils
