#pragma once
// Progress of a scene load or unload that finishes over several frames.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Called once when the operation finishes (at once when it already has).
    void AddCompleted(Callback callback);

private:
    friend struct RuntimeState;

    void Complete();

    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<Callback> completed_;
};

}  // namespace engine
