/*
 * Schedules actions through the engine's delayed calls, each wrapped so that it does nothing once
 * its Answers object is destroyed.
 */
#include "sdk/common/Answers.h"

#include <utility>

#include "engine/object/Later.h"

namespace sdk {
namespace {

// The wrapper holds only a weak pointer: a shared one would keep the token alive and the check
// would never fail.
std::function<void()> WhileAlive(const std::shared_ptr<char>& alive, std::function<void()> action) {
    return [weak = std::weak_ptr<char>(alive), action = std::move(action)] {
        if (!weak.expired()) action();
    };
}

}  // namespace

void Answers::Later(std::function<void()> action, int frames) {
    engine::RunLater(WhileAlive(alive_, std::move(action)), frames);
}

void Answers::AfterRealtime(double seconds, std::function<void()> action) {
    engine::RunAfterRealtime(seconds, WhileAlive(alive_, std::move(action)));
}

}  // namespace sdk
