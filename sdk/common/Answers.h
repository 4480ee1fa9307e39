#pragma once
// How a stand-in SDK answers: on later frames of the main thread (engine::RunLater), never inside
// the call, and not at all once the SDK object is gone.

#include <functional>
#include <memory>

namespace sdk {

class Answers {
public:
    // After `frames` frames (at least one).
    void Later(std::function<void()> action, int frames = 1);
    // Once this much real time has passed (a frame at least), whatever the time scale.
    void AfterRealtime(double seconds, std::function<void()> action);

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace sdk
